// A call wrapped over two lines.
void Quebrada() {
  auto a = TRegistroClasses::Cria(
      "TAlto");
}
