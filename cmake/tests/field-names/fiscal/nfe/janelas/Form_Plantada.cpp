// A window fills the same record as the filler: a name it joins is named too.
void Janela(DataSet& cds, const std::string& p) { cds.FieldByName("NOME" + p).SetValue(Variant()); }
