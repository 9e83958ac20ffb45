// Test code reads as it likes.
const int produto = static_cast<int>(ds.FieldByName("CODPRODUTO").AsInteger());
