// A name read through the mapping alone, and a table in a file that hands the registry no name.
const Linha kSoMapeamento[] = {
    {"TAlto"},
};
void Conta() { TClasseBase alto("TAlto"); }
