// What the provider-engine driver decides on its own: which engine a municipality uses, how a
// note is sent and an RPS asked for there, how a reason is coded and how errors are shown.
#include "fiscal/services/nfse/NFSeXUtil.h"

#include "datamodel/Mapeamento.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRequisicoes.h"

#include "platform/data/DateTime.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using namespace nfse::provider;

// Each row gives a municipality code with the engine, sending mode and RPS text it must yield. For
// 3163201 the RPS number is sent as the year followed by the number padded to eleven digits: 15 in
// 2024 becomes 2024 + 00000000015. The other rows send the bare number, and code 0 shows that a
// municipality not set gets the classic engine.
TEST(NFSeXUtilTest, EachMunicipalityItsEngineSendingModeAndRpsQuery) {
  struct Caso {
    int ibge;
    MotorNFSe motor;
    TmodoEnvio modo;
    const char* rps15;  // RPS 15 issued in 2024
  } casos[] = {
      {3163201, MotorNFSe::Provedor, meUnitario, "202400000000015"},
      {3205002, MotorNFSe::Provedor, meAutomatico, "15"},
      {3550308, MotorNFSe::Classico, meAutomatico, "15"},
      {0, MotorNFSe::Classico, meAutomatico, "15"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ibge);
    EXPECT_EQ(MotorDoMunicipio(c.ibge), c.motor);
    TNFSeXUtil d(c.ibge);
    EXPECT_EQ(d.ModoEnvio(), c.modo);
    EXPECT_EQ(d.NumeroRpsConsulta(qv::data::Date(2024, 6, 25), 15), c.rps15);
  }
  // Eleven digits fill the whole number part, so no zero is added, and the year follows the date
  // passed in: 2025 + 12345678901.
  EXPECT_EQ(TNFSeXUtil(3163201).NumeroRpsConsulta(qv::data::Date(2025, 1, 2), 12345678901), "202512345678901");
}

// The same integer is coded by provider: proSigep turns it into two letters, with -1 giving "OU",
// while the others in the table get the plain decimal text, minus sign included.
TEST(NFSeXUtilTest, ReasonCodesForSigepAndTheOthers) {
  struct Caso {
    TnfseProvedor provedor;
    int codigo;
    const char* texto;
  } casos[] = {
      {proSigep, 1, "EE"}, {proSigep, 2, "ED"}, {proSigep, 4, "SB"}, {proSigep, -1, "OU"},
      {proFuturize, 1, "1"}, {proSmarAPD, 4, "4"}, {proSmarAPD, -1, "-1"},
  };
  for (const auto& c : casos) EXPECT_EQ(TNFSeXUtil::CodigoCancelamento(c.provedor, c.codigo), c.texto) << c.codigo;
}

// Lines are joined with CR LF and the last one has no line end. An error without a correction
// still shows the empty "Correção: " label, trailing space included.
TEST(NFSeXUtilTest, OneLinePerErrorWithItsCodeTextAndCorrection) {
  TNFSeEventoCollection erros;
  // No errors must give an empty text, not a blank line.
  EXPECT_EQ(TNFSeXUtil::LinhasErro(erros), "");
  auto& a = erros.New();
  a.Codigo = "E160";
  a.Descricao = "CNPJ do prestador não informado";
  a.Correcao = "Informe o CNPJ";
  auto& b = erros.New();
  b.Codigo = "X999";
  b.Descricao = "Erro de Conexão: recusada";
  EXPECT_EQ(TNFSeXUtil::LinhasErro(erros),
            "Código: E160; Erro: CNPJ do prestador não informado; Correção: Informe o CNPJ\r\n"
            "Código: X999; Erro: Erro de Conexão: recusada; Correção: ");
}

TEST(NFSeXUtilTest, AnIssueAndABatchStillInProcessingAsTheRecordKeepsThem) {
  qv::datamodel::RegistraMapeamento();
  struct Caso {
    const char* protocolo;
    const char* verificacao;
    const char* guardado;
  } casos[] = {{"PROT-77", "AB12", "PROT-77"}, {"", "AB12", "AB12"}};
  for (const auto& c : casos) {
    // Unqualified, TNFSe is the record class with GetCampo. The engine's class of the same name
    // has to be written as nfse::provider::TNFSe, as the cancellation test does.
    TNFSe nota;
    TNFSeEmiteResponse r;
    r.NumeroLote = "15";
    r.Protocolo = c.protocolo;
    r.CodigoVerificacao = c.verificacao;
    r.NumeroNota = "202400000000015";
    // An empty protocol makes the record keep the verification code in PROTOCOLO, so the second
    // row stores "AB12". The batch number arrives as the text "15" and is read back as the integer
    // 15.
    TNFSeXUtil::RegistraEmissao(nota, r, "<CompNfse/>");
    EXPECT_EQ(nota.GetCampo("SITUACAO").AsInt64(), 2);
    EXPECT_EQ(nota.GetCampo("LOTE").AsInt64(), 15);
    EXPECT_EQ(nota.GetCampo("PROTOCOLO").AsString(), c.guardado);
    EXPECT_EQ(nota.GetCampo("NUMERONFSE").AsString(), "202400000000015");
    EXPECT_EQ(nota.GetCampo("XML").AsString(), "<CompNfse/>");
  }
  TNFSe enviada;
  // A batch still in processing leaves status 1, where a finished issue leaves 2.
  apoio::RegistraLoteEmProcessamento(enviada, 16, "PROT-78");
  EXPECT_EQ(enviada.GetCampo("SITUACAO").AsInt64(), 1);
  EXPECT_EQ(enviada.GetCampo("LOTE").AsInt64(), 16);
  EXPECT_EQ(enviada.GetCampo("PROTOCOLO").AsString(), "PROT-78");
}

// A substituted note takes status 4 and is worded as not located.
TEST(NFSeXUtilTest, TheStatusAQueryLeaves) {
  struct Caso {
    TStatusNFSe s;
    int situacao;
    const char* texto;
  } casos[] = {{snNormal, 2, "Situação da NFSe: Autorizada"},
               {snCancelado, 3, "Situação da NFSe: Cancelada"},
               {snSubstituido, 4, "Situação da NFSe: Não Localizada"}};
  for (const auto& c : casos) {
    EXPECT_EQ(TNFSeXUtil::SituacaoDaConsulta(c.s), c.situacao);
    EXPECT_EQ(TNFSeXUtil::TextoSituacao(c.s), c.texto);
  }
  // Of the statuses tried, 3 alone makes the RPS cancelled; 0 and 4 still count as normal.
  for (int situacao : {0, 1, 2, 4}) EXPECT_EQ(TNFSeXUtil::StatusRps(situacao), srNormal) << situacao;
  EXPECT_EQ(TNFSeXUtil::StatusRps(3), srCancelado);
}

// The request draws on two sources: number, series, batch and value come from the stored record,
// while key, RPS, verification code, e-mail and service code come from the loaded note.
TEST(NFSeXUtilTest, TheCancellationRequestFromTheRecordAndTheLoadedNote) {
  qv::datamodel::RegistraMapeamento();
  qv::servicos::TNFSe registro;
  registro.SetCampo("NUMERONFSE", qv::data::Variant("2024000000015"));
  registro.SetCampo("SERIE", qv::data::Variant("1"));
  registro.SetCampo("LOTE", qv::data::Variant(24062505));
  // The raw currency value has four decimal places, so 188.2475 must arrive as 1882475 with
  // nothing rounded away.
  registro.SetCampo("VALORLIQUIDO", qv::data::Variant(188.2475));
  nfse::provider::TNFSe nota;
  nota.ChaveAcesso = "CHAVE15";
  nota.IdentificacaoRps.Numero = "15";
  nota.IdentificacaoRps.Serie = "A1";
  nota.CodigoVerificacao = "AB12";
  nota.Tomador.Contato.Email = "tomador@example.com";
  nota.Servico.ItemListaServico = "01.07";
  struct Caso {
    const char* lote;
    const char* tributacao;
    const char* loteEsperado;
    const char* codServ;
  } casos[] = {{"", "", "24062505", "01.07"}, {"77", "0107", "77", "0107"}};
  // Both rows test a fallback: an empty batch argument takes the record's LOTE, and an empty
  // municipal tax code takes ItemListaServico. When given, "77" and "0107" win and are passed on
  // as they are.
  for (const auto& c : casos) {
    nota.Servico.CodigoTributacaoMunicipio = c.tributacao;
    const auto p = TNFSeXUtil::PedidoCancelamento(registro, nota, "2", "Servico nao prestado", c.lote);
    EXPECT_EQ(p.NumeroNFSe, "2024000000015");
    EXPECT_EQ(p.SerieNFSe, "1");
    EXPECT_EQ(p.ChaveNFSe, "CHAVE15");
    EXPECT_EQ(p.CodCancelamento, "2");
    EXPECT_EQ(p.MotCancelamento, "Servico nao prestado");
    EXPECT_EQ(p.NumeroLote, c.loteEsperado);
    EXPECT_EQ(p.NumeroRps, 15);
    EXPECT_EQ(p.SerieRps, "A1");
    EXPECT_EQ(p.ValorNFSe, qv::data::Currency::FromRaw(1882475));
    EXPECT_EQ(p.CodVerificacao, "AB12");
    EXPECT_EQ(p.email, "tomador@example.com");
    EXPECT_EQ(p.CodServ, c.codServ);
  }
}

}  // namespace
}  // namespace qv::servicos
