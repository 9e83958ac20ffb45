// The small house of the XML readers check's own test: every way of parsing outside XML past the reader.
// xmlReadMemory(texto) in a comment is no call.
void Resposta(const std::string& texto, xmlParserCtxtPtr ctxt, xmlNodePtr pai, xmlNodePtr* lista) {
  xmlDocPtr a = xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
  xmlDocPtr b = xmlCtxtReadMemory(ctxt, texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, 0);
  xmlDocPtr c = xmlParseDoc(reinterpret_cast<const xmlChar*>(texto.c_str()));
  auto* push = xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
  xmlParseChunk(push, texto.data(), 1, 0);
  xmlParseInNodeContext(pai, texto.data(), 1, 0, lista);
  htmlDocPtr h = htmlReadMemory(texto.data(), 1, nullptr, nullptr, 0);
  xmlTextReaderPtr r = xmlReaderForMemory(texto.data(), 1, nullptr, nullptr, 0);
  QXmlStreamReader leitor(QByteArray::fromStdString(texto));
  QDomDocument dom;
  dom.setContent(QString::fromStdString(texto));
  const char* mensagem = "xmlReadMemory( falhou";
  // The schemas the program ships are no outside text.
  xmlSchemaParserCtxtPtr s = xmlSchemaNewParserCtxt("nfe.xsd");
}
