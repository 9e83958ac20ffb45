/*
 * Checks how a municipality code is turned into a complete NFSe configuration from Cidades.ini and
 * the provider file it leads to. The tests set the two folders and then the code, because setting
 * the code is what loads the files and what throws when something is not found. The loaded values
 * are then read back through Geral: provider, layout, addresses, SOAP actions, envelopes and
 * schemas. The municipalities are picked so that their files take different forms, with general
 * keys, per-municipality keys or missing keys, and the last test covers the failures and the code
 * 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engines/core/DFeException.h"
#include "nfse/classic/ConfiguracoesNFSe.h"

namespace classic_configuracao_test {

using namespace nfse::classic;

namespace {

// Holds both Cidades.ini and the provider files, so one folder serves for both paths.
const std::string kPasta = NFSE_ARQINI;

// A configuration reading the test parameter files, loaded for `codigo`.
struct Config {
  TConfiguracoesNFSe conf;
  // Both paths must be set before the code, since SetCodigoMunicipio reads the files at once. If
  // it throws, the exception leaves this constructor and the test fails.
  explicit Config(int codigo, const std::string& pasta = kPasta) {
    conf.Geral().PathIniCidades = pasta;
    conf.Geral().PathIniProvedor = pasta;
    conf.Geral().SetCodigoMunicipio(codigo);
  }
  TGeralConfNFSe& g() { return conf.Geral(); }
};

// Gives the text of the loading error so that it can be compared whole. The folders are separate
// parameters, so either file can be made to be missing alone. A load that succeeds gives
// "(nenhuma)", which no expected message equals.
std::string Mensagem(int codigo, const std::string& pastaCidades, const std::string& pastaProvedor) {
  TConfiguracoesNFSe conf;
  conf.Geral().PathIniCidades = pastaCidades;
  conf.Geral().PathIniProvedor = pastaProvedor;
  try {
    conf.Geral().SetCodigoMunicipio(codigo);
  } catch (const dfe::EDFeException& e) {
    return e.what();
  }
  return "(nenhuma)";
}

}  // namespace

TEST(TConfiguracoesNFSe, FortalezaEGinfesComArquivoProprio) {
  Config c(2304400);
  TGeralConfNFSe& g = c.g();
  EXPECT_EQ(g.Provedor(), proGINFES);
  // The provider's name is the one that picks the file, ISSFortaleza.ini, while the provider
  // itself is proGINFES: several names can lead to one provider.
  EXPECT_EQ(g.xProvedor(), "ISSFortaleza");
  EXPECT_EQ(g.xMunicipio(), "Fortaleza");
  EXPECT_EQ(g.Banco_H(), "BANCO_DEMONSTRACAO");
  EXPECT_EQ(g.Banco_P(), "");
  EXPECT_EQ(g.ConfigGeral().Prefixo4, "ns4:");
  EXPECT_FALSE(g.ConfigGeral().UseCertificateHTTP);
  EXPECT_TRUE(g.ConfigRemover().QuebradeLinhaRetorno);
  EXPECT_FALSE(g.ConfigRemover().EComercial);
  EXPECT_TRUE(g.ConfigAssinar().Lote) << "hexadecimal 0x1";
  EXPECT_FALSE(g.ConfigAssinar().ConsSit);
  EXPECT_EQ(g.ConfigXML().Layout, "ABRASFv1");
  EXPECT_EQ(g.ConfigXML().VersaoDados, "3");
  EXPECT_TRUE(g.ConfigSchemas().Validar);
  EXPECT_EQ(g.ConfigSchemas().ServicoEnviar, "nfse.xsd");
  EXPECT_EQ(g.ConfigNameSpace().Producao, "http://127.0.0.1:18089/ginfes");
  EXPECT_EQ(g.ConfigNameSpace().Homologacao, "http://127.0.0.1:18089/ginfes-h");
  EXPECT_EQ(g.ConfigSoapAction().Recepcionar, "RecepcionarLoteRpsV3");
  // "*" stands for an action without a key, which tells it apart from one that is present and
  // empty.
  EXPECT_EQ(g.ConfigSoapAction().Gerar, "*");

  // "URL_P": a service without a key takes the batch reception, its address name already in place.
  EXPECT_EQ(g.ConfigURL().ProRecepcaoLoteRPS, "http://127.0.0.1:18089/ginfes/ServiceGinfesImpl");
  EXPECT_EQ(g.ConfigURL().ProConsultaNFSe, "http://127.0.0.1:18089/ginfes/ServiceGinfesImpl");
  // Cancellation has a key of its own, so the address of the batch reception does not replace it.
  EXPECT_EQ(g.ConfigURL().ProCancelaNFSe, "http://127.0.0.1:18089/ginfes/cancelamento");
  EXPECT_EQ(g.ConfigURL().HomGerarNFSe, "http://127.0.0.1:18089/ginfes-h/ServiceGinfesImpl");
  // The sequence query is left out of that replacement: without a key it stays empty.
  EXPECT_EQ(g.ConfigURL().ProConsultaSeqRPS, "");

  // "FIM" ends a template; what follows it is not read.
  EXPECT_EQ(g.ConfigEnvelope().CabecalhoMsg,
            "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"http://www.ginfes.com.br/cabecalho_v03.xsd\">"
            "<versaoDados>3</versaoDados></ns2:cabecalho>");
  const TParamEnvelope& rec = g.ConfigEnvelope().Recepcionar;
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the envelope without repeating all of it.
  EXPECT_EQ(rec.Envelope.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope", 0), 0u);
  EXPECT_TRUE(rec.IncluiEncodingCab);
  EXPECT_TRUE(rec.CabecalhoStr) << "defaults to the XML section's Cabecalho";
  EXPECT_EQ(rec.TagGrupo, "EnviarLoteRpsEnvio");
  EXPECT_EQ(rec.TagElemento, "LoteRps");
  EXPECT_FALSE(g.ConfigEnvelope().Cancelar.DadosStr);
  EXPECT_EQ(g.ConfigEnvelope().Cancelar.DocElemento, "Pedido");
  EXPECT_EQ(g.ConfigEnvelope().Substituir.InfElemento, "InfPedidoCancelamento");
  EXPECT_TRUE(g.ConfigEnvelope().Teste.Envelope.empty()) << "only proSP and proNotaBlu read the test envelope";
  EXPECT_TRUE(g.ConfigEnvelope().ConsSit.Envelope.empty());

  // "*******" sends the link to its per-municipality key.
  EXPECT_EQ(g.ConfigGeral().ProLinkNFSe, "https://127.0.0.1:18089/visualizar?cod=%CodVerif%");
  EXPECT_EQ(g.ConfigGeral().HomLinkNFSe, "");
  EXPECT_EQ(g.ConfigGrupoMsgRet().ConsNFSeRps, "ConsultarNfsePorRpsV3Response");
}

// Takes three municipalities whose files use other forms of the keys, to show which value wins
// when it can come from more than one place.
TEST(TConfiguracoesNFSe, FormasPorMunicipio) {
  Config poa(4314902);
  TGeralConfNFSe& g = poa.g();
  EXPECT_EQ(g.Provedor(), proWebISSv2);
  EXPECT_EQ(g.Banco_H(), "BANCO_POA_H");
  EXPECT_EQ(g.ConfigGeral().QuebradeLinha, "\r\n");
  // Cidades.ini's version wins over the provider's.
  EXPECT_EQ(g.ConfigXML().VersaoDados, "2.03");
  // The attribute's version is a separate value: the city's 2.03 replaces the data version and
  // leaves this one at 2.02.
  EXPECT_EQ(g.ConfigXML().VersaoAtrib, "2.02");
  EXPECT_EQ(g.ConfigXML().Layout, "ABRASFv2");
  EXPECT_EQ(g.ConfigNameSpace().Producao, "http://127.0.0.1:18089/poa/nfse.xsd");
  // "Recepcionar_" present: every action from the per-municipality keys, "*" where one is missing,
  // and the test action kept from before (empty on a new configuration).
  EXPECT_EQ(g.ConfigSoapAction().Recepcionar, "http://%NomeURL_HP%/RecepcionarLoteRps");
  EXPECT_EQ(g.ConfigSoapAction().Gerar, "http://%NomeURL_HP%/GerarNfse");
  EXPECT_EQ(g.ConfigSoapAction().ConsSit, "*");
  EXPECT_EQ(g.ConfigSoapAction().Teste, "");
  EXPECT_EQ(g.ConfigSchemas().ServicoEnviar, "nfse.xsd");
  EXPECT_EQ(g.ConfigGeral().DadosSenha, "<Usuario>%Usuario%</Usuario><Senha>%Senha%</Senha><Banco>%Municipio%</Banco>");
  EXPECT_EQ(g.ConfigGeral().HomLinkNFSe, "http://127.0.0.1:18089/poa-h/nota?c=%CodVerif%");

  Config caxias(4305108);
  TGeralConfNFSe& c = caxias.g();
  EXPECT_EQ(c.ConfigSoapAction().ConsSit, "http://nfse.abrasf.org.br/ConsultarSituacaoLoteRps");
  EXPECT_EQ(c.ConfigSoapAction().Teste, "http://nfse.abrasf.org.br/Teste");
  EXPECT_EQ(c.ConfigSchemas().Cabecalho, "nfse-caxias.xsd");
  EXPECT_EQ(c.ConfigSchemas().ServicoGerar, "") << "the per-municipality form has no plain fallback";
  EXPECT_EQ(c.ConfigURL().ProRecepcaoLoteRPS, "http://127.0.0.1:18089/caxias/caxias/lote");
  EXPECT_EQ(c.ConfigURL().ProGerarNFSe, "http://127.0.0.1:18089/caxias/caxias/gerar");
  // The batch query has no key here and takes the reception's finished address, ending in "lote",
  // while the generation service above has its own.
  EXPECT_EQ(c.ConfigURL().ProConsultaLoteRPS, "http://127.0.0.1:18089/caxias/caxias/lote");
  EXPECT_EQ(c.ConfigURL().HomRecepcaoLoteRPS, "http://127.0.0.1:18089/caxias-h/abrasf");
  EXPECT_EQ(c.ConfigNameSpace().Producao, "http://www.abrasf.org.br/nfse.xsd");

  // The municipality file is Windows-1252 text.
  Config centi(5208707);
  // The literal is UTF-8, so it matches only if the name was converted on reading.
  EXPECT_EQ(centi.g().xMunicipio(), "Goiânia");
  EXPECT_EQ(centi.g().Provedor(), proCenti);
  EXPECT_EQ(centi.g().ConfigEnvelope().Recepcionar.Envelope, "%DadosMsg%");
}

TEST(TConfiguracoesNFSe, FalhasEMunicipioZero) {
  const std::filesystem::path vazia = std::filesystem::path(testing::TempDir()) / "nfse-arqini-vazia";
  // The folder exists but holds no files, so the error is about the parameter file and not about
  // the folder.
  std::filesystem::create_directories(vazia);
  // Cidades.ini is needed first: the provider's name comes from it. The next check gives the real
  // one and fails a step later, at the provider's file.
  EXPECT_EQ(Mensagem(2304400, vazia.string(), kPasta),
            "Arquivo de Parâmetro não encontrado: " + vazia.string() + "/Cidades.ini");
  EXPECT_EQ(Mensagem(2304400, kPasta, vazia.string()),
            "Arquivo de Parâmetro não encontrado: " + vazia.string() + "/ISSFortaleza.ini");
  // This code is found in Cidades.ini and names Tinus, but the folder has no Tinus.ini.
  EXPECT_EQ(Mensagem(9999902, kPasta, kPasta), "Arquivo de Parâmetro não encontrado: " + kPasta + "/Tinus.ini");
  EXPECT_EQ(Mensagem(9999901, kPasta, kPasta), "Código do Município [9999901] não Encontrado.");
  EXPECT_EQ(Mensagem(1234567, kPasta, kPasta), "Código do Município [1234567] não Encontrado.");

  // A provider file without "Schemas" validates.
  const std::filesystem::path minimo = std::filesystem::path(testing::TempDir()) / "nfse-arqini-minimo";
  std::filesystem::create_directories(minimo);
  // These temporary streams are closed at the end of their statements, so both files are complete
  // on disk before Config reads them.
  std::ofstream(minimo / "Cidades.ini") << "[3500101]\nProvedor=SimplISS\n";
  std::ofstream(minimo / "SimplISS.ini") << "[Geral]\nVersaoSoap=1.1\n";
  Config m(3500101, minimo.string());
  EXPECT_TRUE(m.g().ConfigSchemas().Validar);
  // The small files set no layout and no SOAP action, so this value and the "*" below come from
  // the defaults for the provider.
  EXPECT_EQ(m.g().ConfigXML().Layout, "ABRASFv2");
  EXPECT_EQ(m.g().ConfigSoapAction().Recepcionar, "*");
  EXPECT_TRUE(m.g().ConfigGeral().ProLinkNFSe.empty());

  // 0 loads nothing and keeps the earlier parameters.
  Config c(2304400);
  // The code itself becomes 0, while the provider and the actions loaded for Fortaleza stay as
  // they were.
  c.g().SetCodigoMunicipio(0);
  EXPECT_EQ(c.g().CodigoMunicipio(), 0);
  EXPECT_EQ(c.g().Provedor(), proGINFES);
  EXPECT_EQ(c.g().ConfigSoapAction().Recepcionar, "RecepcionarLoteRpsV3");
  EXPECT_EQ(c.conf.WebServices().ResourceName, "NFSeClassicoServicos");
}

}  // namespace classic_configuracao_test
