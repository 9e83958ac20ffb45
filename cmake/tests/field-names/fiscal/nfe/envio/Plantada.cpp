// Each line below names a field by joining pieces, in a filler: the check must name each one.
void Plantada(const TClasseBase& r, Leitor& l, const std::string& s, int i, TComplementosNFe& c) {
  d.xNome = l.S(r, "NOME" + s);
  d.UF = l.S(r, s + "UF");
  std::string campo = std::string("CNPJ") + s;
  campo += "ENTREGA";
  campo.append("RETIRADA");
  d.vDup = l.C(r, "VALORDUPLICATA" + std::to_string(i));
  auto f = [&](const char* stem) { return l.S(r, stem + s); };
  d.IE = l.S(r, (i ? "IEJURIDICA" : "IEFISICA") + s);
  c.Define(r, Nome("CEP", s), Variant(1));
  c.Define(r, Nome(campo.c_str(), s), Variant(2));
  d.fone = l.S(r, std::format("FONE{}", s));
}

// The house's forms pass: a whole literal or a named constant, texts for people, sums of values.
void Casa(const TClasseBase& r, Leitor& l, const campos::ParteNFe& s, int n) {
  d.xNome = l.S(r, s.nome);
  d.UF = l.S(r, "UFDESTINATARIO");
  r.SetCampo("CONTROLEITEM", Variant(++n));
  r.SetCampo("VALORTOTAL", total + outras);
  Informa("Certificado válido até " + data);
  inf += " vBCFCP: " + TextoReais(l.C(r, "VALORBCFCP"));
  t += "CNPJ : " + l.S(r, "CNPJSEGURADORA") + "\r\n";
}
