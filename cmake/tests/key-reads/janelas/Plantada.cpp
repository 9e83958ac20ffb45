// Reads a planted window makes of its records: each refused line is one way a key goes through 32 bits,
// money or a double; the last ones are the house's forms, which pass.
void Plantada(qv::data::DataSet& ds, qv::core::TClasseBase& r, QComboBox* cb) {
  const int produto = static_cast<int>(ds.FieldByName("CODPRODUTO").AsInteger());
  int pedido = ds.FieldByName("CODPEDIDO").AsInt64();
  const auto cliente = static_cast<std::int32_t>(r.GetCampo("CODCLIENTE").TryInt64().value_or(0));
  const auto frete = ds.FieldByName("CODFRETE").AsCurrency();
  const double veiculo = ds.FieldByName("CODVEICULO").AsFloat();
  const int escolhido = QString::fromStdString(ds.FieldByName("CODIGO").AsString()).toInt();
  // static_cast<int>(ds.FieldByName("CODIGO").AsInteger()) in a comment is no read.
  const std::int64_t chave = ds.FieldByName("CODIGO").AsInteger();
  const int cfop = qv::text::Estreito<int>(ds.FieldByName("CODCFOP").AsInteger(), "CODCFOP");
  const int linhas = static_cast<int>(ds.RecordCount());
}
