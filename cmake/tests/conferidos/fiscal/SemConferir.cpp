// Writers the check must name: none reaches the conferral.
namespace casa {

bool TEnvio::Executar() { return ConfereProcessado(componente, doc), true; }
bool TConsulta::Executar() { return true; }

void TDriver::Grava(Registro& r) {
  // Two Executar bodies stand above and only TEnvio's confers, so the name alone proves no
  // conferral.
  ws.Executar();
  r.SetCampo("XML", Variant(doc.XMLOriginal()));
  r.SetCampo("STATUS", Variant(Tipo));
}

// Confers doc, but Grava does not call Le, so this conferral does not cover what Grava stores.
void TDriver::Le(Registro& r) { dfe::ConfereProcessado(componente, doc); }

void TMotor::AnexarProtocolo(Documento& doc) {
  // The document's XML is replaced only when GerarXML returns true.
  if (proc.GerarXML()) doc.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
}

void TEventos::Cancela(Registro& r) {
  r.SetCampo("XMLEVENTO", Variant(ret.XML));
  r.SetCampo("STATUS", "C");
}

void TManifesto::GravaPagina(Pagina& p) {
  for (auto& l : p.linhas) m.SetCampo("XML", Variant(l.XML));
}

}  // namespace casa
