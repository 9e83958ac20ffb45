// A window is not a filler: its names are not read here.
void Janela(DataSet& cds, const std::string& p) { cds.FieldByName("NOME" + p).SetValue(Variant()); }
