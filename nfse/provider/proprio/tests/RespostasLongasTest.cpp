// Answers as long as the municipal systems send (60 KB in one element's text) read through the three units
// whose readers pick an element's text out of the raw answer: Libre's refusal (CodigoErro, MensagemErro),
// NFSeBrasil's plain-text refusal under return and PublicSoft's token under mensagem. Each answer is also a
// file of the provider engine's fuzz corpus (its first three bytes pick the unit and the reader, as the
// target does), so the replay of the corpus reads it too.
#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/nacional/Registro.h"
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "nfse/provider/proprio/tests/UnidadesNumeradas.h"
#include "platform/text/Arquivo.h"
#include "tests/support/TextoRepetido.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace nfse::provider;

struct Acesso : TNFSeXProvider {
  using TNFSeXProvider::LerRespostaEmite;
  using TNFSeXProvider::LerRespostaGerarToken;
};

using qvnfseteste::Unidade;
using qvnfseteste::Unidades;

// The first unit of the provider, its index in the target's numbering.
std::size_t IndiceDe(TnfseProvedor provedor) {
  for (std::size_t i = 0; i < Unidades().size(); ++i)
    if (Unidades()[i].provedor == provedor) return i;
  ADD_FAILURE() << "no unit of the provider";
  return 0;
}

constexpr std::size_t kLeituraEmite = 0, kLeituraGerarToken = 8;  // their places in QV_NFSE_GRUPOS
const std::string kSessentaK(60 * 1024, 'x');

struct Caso {
  const char* arquivo;  // of the provider engine's fuzz corpus
  TnfseProvedor provedor;
  std::size_t leitura;
  std::string resposta;
};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      {"longa-libre-mensagemerro", proLibre, kLeituraEmite,
       "<EnviarLoteRpsResposta><CodigoErro>E160</CodigoErro><MensagemErro>" + kSessentaK +
           "</MensagemErro><ListaMensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>"},
      {"longa-nfsebrasil-return", proNFSeBrasil, kLeituraEmite,
       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:return>" +
           kSessentaK + "</ns1:return></soap:Body></soap:Envelope>"},
      {"longa-publicsoft-mensagem", proPublicSoft, kLeituraGerarToken,
       "<retorno><mensagem>Bearer " + kSessentaK + "</mensagem></retorno>"},
  };
  return casos;
}

std::string EntradaDoFuzz(const Caso& c) {
  const std::size_t i = IndiceDe(c.provedor);
  return std::string{static_cast<char>(i >> 8), static_cast<char>(i & 0xff), static_cast<char>(c.leitura)} +
         c.resposta;
}

TNFSeXProvider& Provedor(TMotorNFSeX& componente, TnfseProvedor provedor) {
  const Unidade& u = Unidades()[IndiceDe(provedor)];
  componente.Configuracoes().Arquivos().Salvar = false;
  componente.SetProvedor(u.provedor, u.versao);
  auto* p = dynamic_cast<TNFSeXProvider*>(componente.Provider().get());
  if (!p) throw std::runtime_error("no provider");
  p->GetConfigSchemas().Validar = false;
  return *p;
}

// The whole element text reaches the message: Libre's code and text, NFSeBrasil's text under return.
TEST(RespostasLongas, RefusalsOfSixtyKilobytesAreReadWhole) {
  for (const Caso& c : {Casos()[0], Casos()[1]}) {
    TMotorNFSeX componente;
    TNFSeXProvider& p = Provedor(componente, c.provedor);
    TNFSeEmiteResponse& r = p.EmiteResponse();
    r.Clear();
    r.SetXmlRetorno(c.resposta);
    (p.*(&Acesso::LerRespostaEmite))(r);
    EXPECT_FALSE(r.Sucesso) << c.arquivo;
    bool achou = false;
    for (int i = 0; i < r.Erros.Count(); ++i)
      if (r.Erros[i].Descricao.find(kSessentaK) != std::string::npos) achou = true;
    EXPECT_TRUE(achou) << c.arquivo << ": the 60 KB text is in no error";
  }
}

// An answer of 64 KiB of "<return>" opened again and again and never closed: the lazy group under return
// was tried again from each of its 8,192 opens, 4.2 s (67 s at 256 KiB) within a limit counted per start
// position; the budget of the whole text stops it, and the refusal is the reader's, in Portuguese.
TEST(RespostasLongas, AReturnNeverClosedMeetsTheTextsBudget) {
  const std::string abertos = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
                              qvteste::TextoRepetido("<return>", 64u << 10);
  TMotorNFSeX componente;
  TNFSeXProvider& p = Provedor(componente, proNFSeBrasil);
  TNFSeEmiteResponse& r = p.EmiteResponse();
  r.Clear();
  r.SetXmlRetorno(abertos);
  try {
    (p.*(&Acesso::LerRespostaEmite))(r);
    ADD_FAILURE() << "read";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "O texto recebido é complexo demais para ser lido (limite de busca atingido).");
  }
  EXPECT_FALSE(r.Sucesso);
}

TEST(RespostasLongas, ATokenOfSixtyKilobytesIsTakenWhole) {
  const Caso& c = Casos()[2];
  TMotorNFSeX componente;
  TNFSeXProvider& p = Provedor(componente, c.provedor);
  TNFSeGerarTokenResponse& r = p.GerarTokenResponse();
  r.Clear();
  r.SetXmlRetorno(c.resposta);
  (p.*(&Acesso::LerRespostaGerarToken))(r);
  EXPECT_TRUE(r.Sucesso);
  EXPECT_EQ(r.Token, "Bearer " + kSessentaK);
}

// The corpus files hold these answers for the units they name now: a unit added before them in the table
// moves the numbering, and the files are written again from here.
TEST(RespostasLongas, TheCorpusHoldsEachAnswerForItsUnit) {
  const std::string pasta = QV_CORPUS_PROVEDORES;
  for (const Caso& c : Casos())
    EXPECT_TRUE(qv::text::LeArquivo(pasta + "/" + c.arquivo) == EntradaDoFuzz(c))
        << c.arquivo << " should open with bytes " << (IndiceDe(c.provedor) >> 8) << ","
        << (IndiceDe(c.provedor) & 0xff) << "," << c.leitura;
}

}  // namespace
