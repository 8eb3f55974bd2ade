#pragma once

enum class HorzAlign { Justify, Left, Center, Right, Inside, Outside };
enum class VertAlign { Top, Center, Bottom, Inside, Outside };

const char* GetHorzAlignName(HorzAlign align);
const char* GetVertAlignName(VertAlign align);
