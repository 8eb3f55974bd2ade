#include "host/functions/Handles.h"

namespace halvo {
namespace {

void RegisterMatrices(HVDFunctionTable& table)
{
    table.Register(HVDMatrixTransformPoint, [](HVDMatrix matrix, float x, float y, float* outX, float* outY) {
        const fz_point point = fz_transform_point_xy(x, y, ToEngine(matrix));
        *outX = point.x;
        *outY = point.y;
    });
    table.Register(HVDMatrixTransformRect, [](HVDRect* out, HVDMatrix matrix, HVDRect box) {
        return Answer(out, fz_transform_rect({box.left, box.bottom, box.right, box.top}, ToEngine(matrix)));
    });
    table.Register(HVDMatrixTransformDistance,
                   [](HVDMatrix matrix, float length) { return length * fz_matrix_expansion(ToEngine(matrix)); });
}

void RegisterByteStrings(HVDFunctionTable& table)
{
    table.Register(HVDByteStringNew, Create<HVDByteString>);
    table.Register(HVDByteStringNewFromText, [](const char* text, int length) {
        return Create<HVDByteString>(length < 0 ? std::string(text) : std::string(text, length));
    });
    table.Register(HVDByteStringDestroy, Destroy);
    table.Register(HVDByteStringIsEmpty, [](HVDByteString text) { return From(text).empty(); });
    table.Register(HVDByteStringCompare, [](HVDByteString a, HVDByteString b) { return From(a).compare(From(b)); });
    table.Register(HVDByteStringGetCStr, [](HVDByteString text) { return From(text).c_str(); });
    table.Register(HVDByteStringGetBuffer,
                   [](HVDByteString text) { return reinterpret_cast<std::uint8_t*>(From(text).data()); });
}

void RegisterWideStrings(HVDFunctionTable& table)
{
    table.Register(HVDWideStringNew, Create<HVDWideString>);
    table.Register(HVDWideStringDestroy, Destroy);
    table.Register(HVDWideStringGetLength, [](HVDWideString text) { return static_cast<int>(From(text).size()); });
    table.Register(HVDWideStringGetAt, [](HVDWideString text, int index) {
        return static_cast<std::size_t>(index) < From(text).size() ? From(text)[index] : u'\0';
    });
    table.Register(HVDWideStringGetCStr, [](HVDWideString text) { return From(text).c_str(); });
}

} // namespace

void RegisterValueFunctions(HVDFunctionTable& table)
{
    RegisterMatrices(table);
    RegisterByteStrings(table);
    RegisterWideStrings(table);
}

} // namespace halvo
