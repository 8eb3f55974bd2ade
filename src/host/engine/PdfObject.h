#pragma once

#include "host/engine/Engine.h"

#include <string>

namespace halvo {

/// A value of a PDF file. Asking for what it does not hold answers null, 0 or nothing. Throws EngineError.
class PdfObject {
public:
    PdfObject() = default;
    explicit PdfObject(pdf_obj* object) : m_object(decltype(m_object)::Share(object)) {}

    /// What is put into it must be constant or belong to `document`.
    static PdfObject NewDictionary(pdf_document* document = nullptr)
    {
        PdfObject dictionary;
        dictionary.m_object = decltype(m_object)(Call(pdf_new_dict, document, 1));
        return dictionary;
    }

    pdf_obj* Get() const { return m_object.Get(); }
    bool IsNull() const { return !Get(); }
    bool IsDictionary() const { return Call(pdf_is_dict, Get()); }
    bool IsArray() const { return Call(pdf_is_array, Get()); }
    /// What a reference stands for; a direct object itself.
    PdfObject Resolve() const { return PdfObject(Call(pdf_resolve_indirect_chain, Get())); }
    /// 0 for a direct object.
    int GetObjectNumber() const { return Call(pdf_to_num, Get()); }

    PdfObject operator[](const char* key) const { return PdfObject(Call(pdf_dict_gets, Get(), key)); }
    void Put(const char* key, const PdfObject& value) const
    {
        if (!value.IsNull())
            Call(pdf_dict_puts, Get(), key, value.Get());
    }
    int GetLength() const { return Call(pdf_array_len, Get()); }
    PdfObject At(int index) const { return PdfObject(Call(pdf_array_get, Get(), index)); }

    int ToInt() const { return Call(pdf_to_int, Get()); }
    float ToNumber() const { return Call(pdf_to_real, Get()); }
    fz_rect ToRect() const { return Call(pdf_to_rect, Get()); }
    std::string ToName() const { return Call(pdf_to_name, Get()); }
    std::string ToBytes() const { return Call(pdf_to_str_buf, Get()); }
    /// A text string, as UTF-8.
    std::string ToText() const { return Call(pdf_to_text_string, Get()); }

private:
    Ref<pdf_obj, pdf_keep_obj, pdf_drop_obj> m_object;
};

} // namespace halvo
