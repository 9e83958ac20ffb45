// Keeps class names in a table; they reach CriaOuGenerica through l.classe, not as literals.
struct Linha { const char* classe; };
const Linha kLinhas[] = {
    {"TAlto"},
    {"TSemRegistro"},
};
void Usa(const Linha& l) { auto o = TRegistroClasses::CriaOuGenerica(l.classe); }
