// Test code builds what it compares: not read here.
TEST(Plantada, Junta) { EXPECT_EQ(S(r, "CNPJ" + std::string("REMETENTE")), ""); }
