// Writers the check must pass: each reaches the conferral.
namespace casa {

void LeDoUsuario(Documento& d) { dfe::ConfereProcessado(componente, d); }

void GuardaAutorizado(Registro& r, Documento& d) {
  // The conferral is reached one call down, in LeDoUsuario, before either field is set.
  LeDoUsuario(d);
  r.SetCampo("STATUS", "A");
  r.SetCampo("XML", Variant(d.XMLOriginal()));
}

// Nothing is conferred here: status G goes with XMLAssinado, where GuardaAutorizado pairs A with
// XMLOriginal.
void GuardaRascunho(Registro& r, Documento& d) {
  r.SetCampo("STATUS", "G");
  r.SetCampo("XML", Variant(d.XMLAssinado()));
}

void TForm_Atualizar::Le(const std::string& arquivo) { xml_ = LeArquivoConferido(arquivo); }

// Le must run first: it fills xml_ through LeArquivoConferido, and this method confers nothing
// itself.
void TForm_Atualizar::Atualizar() {
  r.SetCampo("XML", Variant(xml_));
  r.SetCampo("STATUS", Variant(letra_));
}

std::string LeArquivoConferido(const std::string& a) {
  ConfereNFeProcessada(a);
  return a;
}

void GuardaAntesDeEnviar(Registro& r, Documento& d) { r.SetCampo("XML", Variant(d.XMLAssinado())); }

void Cancela(Registro& r, Evento& e) {
  // Runs before XMLEVENTO and STATUS are set.
  dfe::ConfereEventoProcessado(componente, kind, e.Id, e.XML);
  r.SetCampo("XMLEVENTO", Variant(e.XML));
  r.SetCampo("STATUS", "C");
}

}  // namespace casa
