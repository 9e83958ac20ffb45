// A table in a file that hands the registry no name (no arrow), and a plain record over an upper
// room's class (an arrow: the registry reads its rows as objects of that class).
const Linha kSoMapeamento[] = {
    {"TAlto"},
};
void Conta() { TClasseBase alto("TAlto"); }
