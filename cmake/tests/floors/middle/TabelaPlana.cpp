struct Linha { const char* classe; };
const Linha kLinhas[] = {
    {"TAlto"},
};
// A plain record over a name from the table, made where the registry cannot see the caller's room.
auto Le(const Linha& l) { return std::make_unique<TClasseBase>(l.classe); }
