# Writes ${SAIDA}: the bytes of ${ENTRADA} as a constant array behind the function ${NOME}() of the
# namespace ${NAMESPACE}, declared in ${CABECALHO}, so that tables answer from the program itself, on a
# fresh install and with nothing beside it.
file(READ ${ENTRADA} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" hex "${hex}")
file(WRITE ${SAIDA}.tmp "// Written by the build from ${NOME_ARQUIVO}.\n#include \"${CABECALHO}\"\n\n"
  "namespace ${NAMESPACE} {\nnamespace {\nconst unsigned char kBytes[] = {\n${hex}};\n}  // namespace\n\n"
  "std::string_view ${NOME}() { return {reinterpret_cast<const char*>(kBytes), sizeof kBytes}; }\n\n"
  "}  // namespace ${NAMESPACE}\n")
file(COPY_FILE ${SAIDA}.tmp ${SAIDA} ONLY_IF_DIFFERENT)
file(REMOVE ${SAIDA}.tmp)
