#pragma once

#include "host/engine/Engine.h"

#include <string>

namespace halvo {

/// A value of a PDF file. Asking for what it does not hold answers null, 0 or nothing. Throws EngineError.
class PdfObject {
public:
    PdfObject() = default;
    explicit PdfObject(pdf_obj* object) : m_object(decltype(m_object)::Share(object)) {}

    static PdfObject NewDictionary()
    {
        PdfObject dictionary;
        dictionary.m_object = decltype(m_object)(Call(pdf_new_dict, nullptr, 1));
        return dictionary;
    }

    pdf_obj* Get() const { return m_object.Get(); }
    bool IsNull() const { return !Get(); }
    bool IsDictionary() const { return Call(pdf_is_dict, Get()); }
    bool IsArray() const { return Call(pdf_is_array, Get()); }
    /// 0 for a direct object.
    int GetObjectNumber() const { return Call(pdf_to_num, Get()); }

    PdfObject operator[](const char* key) const { return PdfObject(Call(pdf_dict_gets, Get(), key)); }
    /// The entry of a page, or of the nearest node above it that has one.
    PdfObject Inherit(pdf_obj* key) const { return PdfObject(Call(pdf_dict_get_inheritable, Get(), key)); }
    int GetLength() const { return Call(pdf_array_len, Get()); }
    PdfObject At(int index) const { return PdfObject(Call(pdf_array_get, Get(), index)); }

    int ToInt() const { return Call(pdf_to_int, Get()); }
    fz_rect ToRect() const { return Call(pdf_to_rect, Get()); }
    std::string ToName() const { return Call(pdf_to_name, Get()); }
    std::string ToBytes() const { return Call(pdf_to_str_buf, Get()); }
    /// A text string, as UTF-8.
    std::string ToText() const { return Call(pdf_to_text_string, Get()); }

private:
    Ref<pdf_obj, pdf_keep_obj, pdf_drop_obj> m_object;
};

} // namespace halvo
