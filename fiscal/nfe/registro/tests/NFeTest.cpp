// The NF-e record's rules that need no server: CFOP classes by key, the order of the items and the
// access-key splitter.
#include "fiscal/nfe/registro/ChaveNfeUtils.h"
#include "fiscal/nfe/registro/NFe.h"

#include "datamodel/Mapeamento.h"

#include <gtest/gtest.h>

using qv::nfe::TChaveNfeUtils;
using qv::nfe::TNFe;
using qv::data::Variant;

namespace {

// Two kinds of key share this function. Keys 1 to 528 fall in consecutive blocks of classes 1, 2,
// 3, 1, 2, 3, and the cases sit on the block edges: 109 is still 1 while 110 is 2, 241 is 3 while
// 242 is back to 1. Four-digit codes go by their first digit, so 1 and 5 give 1, 2 and 6 give 2, 3
// and 7 give 3. Anything else, such as 0, 529 or 4000, gives 0.
TEST(TNFe, ClassificaOperacaoCfopByTheTablesKeyRanges) {
  struct Caso {
    int chave, classe;
  };
  for (const Caso& c : {Caso{1, 1}, Caso{2, 1}, Caso{109, 1}, Caso{110, 2}, Caso{111, 2}, Caso{214, 2}, Caso{215, 3},
                        Caso{216, 3}, Caso{241, 3}, Caso{242, 1}, Caso{243, 1}, Caso{376, 1}, Caso{377, 2}, Caso{378, 2},
                        Caso{505, 2}, Caso{506, 3}, Caso{507, 3}, Caso{528, 3}, Caso{0, 0}, Caso{529, 0}, Caso{-1, 0},
                        // Keyed by their number: the first digit of the code (Convênio s/nº de 1970).
                        Caso{1403, 1}, Caso{2403, 2}, Caso{3101, 3}, Caso{5405, 1}, Caso{6403, 2}, Caso{7102, 3},
                        Caso{4000, 0}, Caso{8000, 0}})
    EXPECT_EQ(TNFe::ClassificaOperacaoCfop(c.chave), c.classe) << c.chave;
}

TEST(TNFe, OrdenarItensByTheIntegerControlNumberEmptyFirst) {
  qv::datamodel::RegistraMapeamento();
  TNFe nfe;
  // "10" before "2" would pass as text order but not as integer order, and "x" has no integer
  // value, yet must land after the empty one and before 2.
  for (const char* controle : {"10", "2", "", "x"}) {
    auto item = std::make_shared<qv::core::TClasseBase>("TNFeItem");
    item->SetCampo("CONTROLEITEM", Variant(std::string(controle)));
    // The same text is kept in a second field, which the test reads to see where each item ended
    // up.
    item->SetCampo("GRADEDESCRICAO", Variant(std::string(controle)));
    nfe.ListItem.push_back(item);
  }
  nfe.OrdenarItens();
  std::vector<std::string> ordem;
  for (const auto& i : nfe.ListItem) ordem.push_back(i->GetCampo("GRADEDESCRICAO").AsString());
  EXPECT_EQ(ordem, (std::vector<std::string>{"", "x", "2", "10"}));
}

// The parts take 2, 4, 14, 2, 3, 9, 9 and 1 characters, 44 in all.
TEST(TChaveNfeUtils, SplitsAKeyIntoItsEightPartsAlphanumericCnpjKept) {
  const std::string chave = "3526121AB2C3D4000195550010000001231123456786";
  TChaveNfeUtils c;
  EXPECT_EQ(c.GetCodUF(), "");
  c.DesmontaChave(chave);
  EXPECT_EQ(c.GetCodUF(), "35");
  EXPECT_EQ(c.GetAnoMes(), "2612");
  EXPECT_EQ(c.GetCNPJ(), "1AB2C3D4000195");
  EXPECT_EQ(c.GetModelo(), "55");
  EXPECT_EQ(c.GetSerie(), "001");
  EXPECT_EQ(c.GetNumero(), "000000123");
  EXPECT_EQ(c.GetNumSistema(), "112345678");
  EXPECT_EQ(c.GetDV(), "6");
  // Joining the parts must rebuild the key, which rules out a lost or overlapping character.
  EXPECT_EQ(c.GetCodUF() + c.GetAnoMes() + c.GetCNPJ() + c.GetModelo() + c.GetSerie() + c.GetNumero() +
                c.GetNumSistema() + c.GetDV(),
            chave);

  // The first 20 characters end exactly after the CNPJ (2 + 4 + 14). The same object is reused, so
  // the model "55" and digit "6" of the first call must not survive.
  c.DesmontaChave(chave.substr(0, 20));
  EXPECT_EQ(c.GetCNPJ(), "1AB2C3D4000195");
  EXPECT_EQ(c.GetModelo(), "");
  EXPECT_EQ(c.GetDV(), "");
}

}  // namespace
