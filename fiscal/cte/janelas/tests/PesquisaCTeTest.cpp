// The CT-e list's words and colours for each kind and status, and the origin number each kind
// takes from its related document.
#include "fiscal/cte/janelas/PesquisaCTe.h"

#include <gtest/gtest.h>

namespace qv::cte {
namespace {

// The expected text and colour are compared exactly, so a reworded label or a changed colour fails
// here. D, G and an empty status share one text and black, so those two alone don't tell them
// apart.
TEST(PesquisaCTe, StatusLettersGiveTheGridsTextAndColour) {
  struct Caso {
    const char* status;
    const char* texto;
    CorStatusCTe cor;
  } casos[] = {{"A", "Autorizado", CorStatusCTe::Verde},        {"x", "Autorizado", CorStatusCTe::Verde},
               {"C", "Cancelado", CorStatusCTe::Vermelho},   {"c", "Cancelado", CorStatusCTe::Vermelho},
               {"D", "Não Processado", CorStatusCTe::Preto}, {"G", "Não Processado", CorStatusCTe::Preto},
               {"", "Não Processado", CorStatusCTe::Preto}};
  // EXPECT lets the loop run on after a mismatch, and the streamed status says which row failed.
  for (const auto& c : casos) {
    EXPECT_EQ(TextoStatusCTe(c.status), c.texto) << c.status;
    EXPECT_EQ(CorDoStatusCTe(c.status), c.cor) << c.status;
  }
  EXPECT_EQ(TextoTipoCTe(2), "Anulação");
  EXPECT_EQ(TextoTipoCTe(4), "Inutilização");
  // A kind with no label gives empty text.
  EXPECT_EQ(TextoTipoCTe(5), "");
}

TEST(PesquisaCTe, OriginNumberComesFromTheRelatedDocumentByKind) {
  const std::string chave = "32261112345678000190570010000004561000004566";
  EXPECT_EQ(NumeroDaChaveCTe(chave), 456) << "nine digits from position 26, leading zeros dropped";
  EXPECT_EQ(NumeroDocOrigemCTe(1, chave, "", ""), "456");
  EXPECT_EQ(NumeroDocOrigemCTe(1, "", "", ""), "0") << "a complement without its key shows 0";
  // Positions 26 to 34 hold ABC000456 here: letters in the number field give 0, not the 456 at its
  // end.
  EXPECT_EQ(NumeroDocOrigemCTe(1, "3226111234567800019057001ABC0004561000004566", "", ""), "0");
  // Kind 2 reads the second key argument, where kind 1 reads the first.
  EXPECT_EQ(NumeroDocOrigemCTe(2, "", chave, ""), "456");
  // Kind 3 shows the last argument as given and ignores both keys.
  EXPECT_EQ(NumeroDocOrigemCTe(3, chave, chave, "77"), "77");
  EXPECT_EQ(NumeroDocOrigemCTe(0, chave, chave, "77"), "");
}

// An empty result means the action may go ahead. The refusal texts are matched to the character,
// including the trailing space some of them have and the \r between the lines of the deletion
// ones.
TEST(PesquisaCTe, StatusDecidesWhetherADocumentMayBeChangedOrDeleted) {
  const std::string autorizado = "Este CT-e está Autorizado, não é possível realizar alterações. ";
  const std::string anulado = "Este CT-e está Anulado, não é possível realizar alterações. ";
  struct Caso {
    const char* status;
    int tipo;
    std::string recusa;
  } alteracoes[] = {{"A", 0, autorizado},
                    {"A", 2, anulado},
                    {"X", 0, anulado},
                    {"C", 0, "Este CT-e está Cancelado, não é possível realizar alterações."},
                    {"", 0, "Selecione um CTe "},
                    {"G", 0, ""},
                    {"D", 0, ""},
                    {"N", 3, ""}};
  // The kind matters too: status A is refused as Autorizado for kind 0 but as Anulado for kind 2.
  for (const auto& c : alteracoes) EXPECT_EQ(RecusaAlteracaoCTe(c.status, c.tipo), c.recusa) << c.status << c.tipo;

  // G alone doesn't refuse a deletion, so this refusal comes from the S.
  EXPECT_EQ(RecusaExclusaoCTe("S", "G", false), "CT-e já faturado.\rExclusão não permitida.");
  EXPECT_EQ(RecusaExclusaoCTe("N", "a", false), "CT-e já autorizado\rExclusão não permitida.");
  EXPECT_EQ(RecusaExclusaoCTe("N", "C", true), "CT-e já cancelado.\rExclusão não permitida.");
  EXPECT_EQ(RecusaExclusaoCTe("N", "X", false), "CT-e já denegado\rExclusão não permitida.");
  EXPECT_EQ(RecusaExclusaoCTe("N", "D", false), "") << "a denial is confirmed by the authority first";
  EXPECT_EQ(RecusaExclusaoCTe("N", "D", true), "CT-e já denegado\rExclusão não permitida.");
  // The last argument blocks D when true, but not G.
  EXPECT_EQ(RecusaExclusaoCTe("N", "G", true), "");
}

}  // namespace
}  // namespace qv::cte
