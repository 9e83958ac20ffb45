# Writes ${SAIDA}: the bytes of ${ENTRADA} as a constant array behind the function ${NOME}(), so the tables
# answer from the program itself, on a fresh install and with nothing beside it.
file(READ ${ENTRADA} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" hex "${hex}")
file(WRITE ${SAIDA}.tmp "// Written by the build from ${NOME_ARQUIVO}.\n#include \"nfse/common/DadosEmbutidos.h\"\n\n"
  "namespace nfse::common::dados {\nnamespace {\nconst unsigned char kBytes[] = {\n${hex}};\n}  // namespace\n\n"
  "std::string_view ${NOME}() { return {reinterpret_cast<const char*>(kBytes), sizeof kBytes}; }\n\n"
  "}  // namespace nfse::common::dados\n")
file(COPY_FILE ${SAIDA}.tmp ${SAIDA} ONLY_IF_DIFFERENT)
file(REMOVE ${SAIDA}.tmp)
