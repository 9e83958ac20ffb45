// The CT-e list's words and colours for each kind and status, and the origin number each kind
// takes from its related document.
#include "fiscal/cte/windows/PesquisaCTe.h"

#include <gtest/gtest.h>

namespace qv::cte {
namespace {

// Letters match in either case: 'A' and 'x' both give "Enviado" in green, 'C' and 'c' both give
// "Cancelado" in red. The other letters tried and the empty status come out as "Não Processado" in
// black.
TEST(PesquisaCTe, StatusLettersGiveTheGridsTextAndColour) {
  struct Caso {
    const char* status;
    const char* texto;
    CorStatusCTe cor;
  } casos[] = {{"A", "Enviado", CorStatusCTe::Verde},        {"x", "Enviado", CorStatusCTe::Verde},
               {"C", "Cancelado", CorStatusCTe::Vermelho},   {"c", "Cancelado", CorStatusCTe::Vermelho},
               {"D", "Não Processado", CorStatusCTe::Preto}, {"G", "Não Processado", CorStatusCTe::Preto},
               {"", "Não Processado", CorStatusCTe::Preto}};
  for (const auto& c : casos) {
    EXPECT_EQ(TextoStatusCTe(c.status), c.texto) << c.status;
    EXPECT_EQ(CorDoStatusCTe(c.status), c.cor) << c.status;
  }
  EXPECT_EQ(TextoTipoCTe(2), "Anulação");
  EXPECT_EQ(TextoTipoCTe(4), "Inutilização");
  // A kind without a name gives empty text and no error.
  EXPECT_EQ(TextoTipoCTe(5), "");
}

TEST(PesquisaCTe, OriginNumberComesFromTheRelatedDocumentByKind) {
  // Splits as 2+4+14+2+3 digits, then the nine-digit number 000000456 at positions 26 to 34,
  // counted from 1.
  const std::string chave = "32261112345678000190570010000004561000004566";
  EXPECT_EQ(NumeroDaChaveCTe(chave), 456) << "nine digits from position 26, leading zeros dropped";
  EXPECT_EQ(NumeroDocOrigemCTe(1, chave, "", ""), "456");
  EXPECT_EQ(NumeroDocOrigemCTe(1, "", "", ""), "0") << "a complement without its key shows 0";
  // Letters inside the nine positions make the number 0, the same answer as a missing key.
  EXPECT_EQ(NumeroDocOrigemCTe(1, "3226111234567800019057001ABC0004561000004566", "", ""), "0");
  // Kind 2 reads the second key, so the empty first one does not matter.
  EXPECT_EQ(NumeroDocOrigemCTe(2, "", chave, ""), "456");
  EXPECT_EQ(NumeroDocOrigemCTe(3, chave, chave, "77"), "77");
  // Kind 0 has no related document and stays empty even with every argument filled.
  EXPECT_EQ(NumeroDocOrigemCTe(0, chave, chave, "77"), "");
}

}  // namespace
}  // namespace qv::cte
