// A window's helper fed a stem and a party: each call of it is named.
void Parte(DataSet& cds, const Parte& p) {
  PoeEm(cds, C("COD", p), Variant());
  PoeEm(cds, C(c, p), Variant());
  PoeEm(cds, p.campos->codigo, Variant());
}
