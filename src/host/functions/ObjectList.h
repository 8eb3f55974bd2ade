#pragma once

#include "host/page/Document.h"
#include "sdk/HostTypes.h"

#include <deque>
#include <memory>
#include <vector>

namespace halvo {

/// A page as a plug-in holds it: a list of objects that it may change without changing the document. The objects
/// themselves are shared and never change.
class ObjectList {
public:
    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    void Load(Document& document, int pageIndex);
    void Parse();

    Document* GetDocument() const { return m_document; }
    bool IsParsed() const { return m_content != nullptr; }
    fz_rect GetBox() const { return m_content ? m_content->box : fz_rect{}; }
    std::vector<const PageObject*> GetObjects() const;

    HVDPosition GetFirst() const;
    /// The object at a position, which then moves on; to null after the last object.
    static const PageObject* Advance(HVDPosition& position);
    /// After null is first.
    HVDPosition Insert(HVDPosition after, const PageObject* object);
    static void Remove(HVDPosition position);

private:
    struct Node {
        const PageObject* object = nullptr;
        Node* previous = nullptr;
        Node* next = nullptr;
    };

    Document* m_document = nullptr;
    int m_pageIndex = -1;
    std::shared_ptr<const PageContent> m_content;
    Node m_head;
    std::deque<Node> m_nodes;
};

} // namespace halvo
