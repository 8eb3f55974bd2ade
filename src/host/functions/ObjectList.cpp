#include "host/functions/ObjectList.h"

namespace halvo {

void ObjectList::Load(Document& document, int pageIndex)
{
    m_document = &document;
    m_pageIndex = pageIndex;
}

void ObjectList::Parse()
{
    if (!m_document || IsParsed())
        return;
    m_content = m_document->LoadPage(m_pageIndex);
    if (!m_content)
        return;
    HVDPosition last = nullptr;
    for (const PageObject& object : m_content->objects)
        last = Insert(last, &object);
}

std::vector<const PageObject*> ObjectList::GetObjects() const
{
    std::vector<const PageObject*> objects;
    for (const Node* node = m_head.next; node; node = node->next)
        objects.push_back(node->object);
    return objects;
}

HVDPosition ObjectList::GetFirst() const
{
    return reinterpret_cast<HVDPosition>(m_head.next);
}

const PageObject* ObjectList::Advance(HVDPosition& position)
{
    const Node* node = reinterpret_cast<Node*>(position);
    if (!node)
        return nullptr;
    position = reinterpret_cast<HVDPosition>(node->next);
    return node->object;
}

HVDPosition ObjectList::Insert(HVDPosition after, const PageObject* object)
{
    Node* previous = after ? reinterpret_cast<Node*>(after) : &m_head;
    Node* node = &m_nodes.emplace_back(Node{object, previous, previous->next});
    if (node->next)
        node->next->previous = node;
    previous->next = node;
    return reinterpret_cast<HVDPosition>(node);
}

void ObjectList::Remove(HVDPosition position)
{
    const Node* node = reinterpret_cast<Node*>(position);
    node->previous->next = node->next;
    if (node->next)
        node->next->previous = node->previous;
}

} // namespace halvo
