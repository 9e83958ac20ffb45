// A plain record over an upper room's table, named and as a temporary.
void Plana() { TClasseBase alto("TAlto"); auto n = TClasseBase("TAlto").NomeClasse(); }
auto m = std::make_unique<TClasseBase>("TAlto");
