// Outside the fiscal documents' folders: not read here.
void Venda(const std::string& s) { Campo("COD" + s); }
