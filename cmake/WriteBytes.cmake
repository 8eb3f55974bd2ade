# Writes the bytes of the file `input` to the file `output` as the items of a C++ array of char.
file(READ ${input} digits HEX)
string(REGEX REPLACE "(..)" "'\\\\x\\1',\n" items "${digits}")
file(WRITE ${output} "${items}")
