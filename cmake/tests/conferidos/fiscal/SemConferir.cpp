// Writers the check must name: none reaches the conferral.
namespace casa {

bool TEnvio::Executar() { return ConfereProcessado(componente, doc), true; }
bool TConsulta::Executar() { return true; }

void TDriver::Grava(Registro& r) {
  ws.Executar();
  r.SetCampo("XML", Variant(doc.XMLOriginal()));
  r.SetCampo("STATUS", Variant(Tipo));
}

void TDriver::Le(Registro& r) { dfe::ConfereProcessado(componente, doc); }

void TMotor::AnexarProtocolo(Documento& doc) {
  if (proc.GerarXML()) doc.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
}

}  // namespace casa
