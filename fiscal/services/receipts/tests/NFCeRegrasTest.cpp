// The receipt list's rules without a server: the status in words and colour, and which receipts
// the back office may delete.
#include "fiscal/services/receipts/NFCe.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

TEST(NFCeRegrasTest, StatusTextColourAndDeletion) {
  using enum CorStatusNFCe;
  struct Caso {
    const char* status;
    int tipoEmissao;
    const char* texto;
    CorStatusNFCe cor;
    bool excluivel;
  } casos[] = {
      {"C", 1, "Cancelada", Vermelho, false},
      {"A", 1, "Autorizada", Verde, false},
      {"a", 1, "Autorizada", Verde, false},  // compared upper-cased
      {"I", 1, "Inutilizada", Preto, false},
      {"G", 1, "Não processada", Preto, true},
      {"D", 1, "Denegada", Preto, false},
      {"X", 1, "Não Enviada", Verde, true},
      // Issued off line and not yet sent: the point-of-sale program still has to transmit it.
      {"X", kTipoEmissaoContingenciaOffline, "Não Enviada", Verde, false},
      {"G", kTipoEmissaoContingenciaOffline, "Não processada", Preto, false},
      {"", 1, "Não Enviada", Preto, true},
      {"Z", 1, "Não Enviada", Preto, true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(TextoStatusNFCe(c.status), c.texto) << c.status;
    EXPECT_EQ(CorStatus(c.status), c.cor) << c.status;
    EXPECT_EQ(PodeExcluirNFCe(c.status, c.tipoEmissao), c.excluivel) << c.status << " " << c.tipoEmissao;
  }
}

// The CF-e knows no voided numbers and writes "Não processada" with its accent.
TEST(NFCeRegrasTest, CFeStatusTextAndDeletion) {
  struct Caso {
    const char* status;
    const char* texto;
    bool excluivel;
  } casos[] = {{"C", "Cancelada", false}, {"A", "Enviada", false},     {"G", "Não processada", true},
               {"D", "Denegada", false},  {"I", "Não Enviada", true},  {"", "Não Enviada", true}};
  for (const auto& c : casos) {
    EXPECT_EQ(TextoStatus(TTipoRecibo::CFe, c.status), c.texto) << c.status;
    EXPECT_EQ(PodeExcluir(TTipoRecibo::CFe, c.status, 0), c.excluivel) << c.status;
  }
  EXPECT_STREQ(Descricao(TTipoRecibo::CFe).recusaExclusao,
               "Só é permitido a exclusão de CF-e (Não enviada e em Contingência)!");
}

}  // namespace
}  // namespace qv::servicos
