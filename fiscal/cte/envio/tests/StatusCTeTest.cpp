// The texts of the authority's CT-e result codes: the listed codes by their exact text, codes that
// share a text, and codes the table does not hold, which give the answer's own reason.
#include "fiscal/cte/envio/StatusCTe.h"

#include <gtest/gtest.h>

namespace qv::cte::teste {
namespace {

TEST(StatusCTeTest, ACodeGivesItsTextExactly) {
  const struct {
    int codigo;
    const char* texto;
  } casos[] = {
      {100, "Autorizado o uso do CT-e"},
      {110, "Uso Denegado"},
      {135, "Evento registrado e vinculado a CT-e"},
      {136, "Evento registrado, mas não vinculado a CT-e CÓDIGO MOTIVOS DE NÃO ATENDIMENTO DA SOLICITAÇÃO"},
      {301, "Uso Denegado: Irregularidade fiscal do emitente"},
      {401, "Rejeição: CPF do remetente inválido"},
      {416, "Rejeição: CPF do remetente inválido"},
      {233, "Rejeição: IE do destinatário não cadastrada"},
      {426, "Rejeição: IE do destinatário não cadastrada"},
      {696, "Rejeição:Existe EPEC aguardando CT-e nessa faixa de numeração"},
      {999, "Rejeição: Erro não catalogado (informar a mensagem de erro capturado no tratamento da exceção) CÓDIGO "
            "MOTIVOS DE DENEGAÇÃO DE USO"},
  };
  for (const auto& c : casos) EXPECT_EQ(RetornaErro(c.codigo, "outro"), c.texto) << c.codigo;
}

TEST(StatusCTeTest, ACodeOutsideTheTableGivesTheAnswersOwnReason) {
  for (int codigo : {234, 302, 303, 682, 0, 99, 701, 1000}) {
    EXPECT_EQ(RetornaErro(codigo), "") << codigo;
    EXPECT_EQ(RetornaErro(codigo, "Rejeicao: motivo do autorizador"), "Rejeicao: motivo do autorizador") << codigo;
  }
}

}  // namespace
}  // namespace qv::cte::teste
