#include <gtest/gtest.h>

#include <string>

#include "fiscal/engine/DFeDateTime.h"
#include "nfse/classic/NFSe.h"
#include "nfse/classic/NFSeG.h"

namespace classic_gerador_test {

using namespace nfse::classic;

namespace {

TNFSeG Builder(TnfseProvedor p, TVersaoNFSe v = ve200) {
  TNFSeG g;
  g.Provedor = p;
  g.VersaoNFSe = v;
  g.Identificador = "Id";
  g.VersaoDados = "2.02";
  g.SetCNPJ("11.222.333/0001-81");
  g.IM = "12345";
  g.NumeroLote = "15";
  g.QtdeNotas = 1;
  g.Notas = "<Rps/>";
  g.CodMunicipio = 4314902;
  return g;
}

bool Tem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

}  // namespace

TEST(TNFSeG, IdentificadorDoLote) {
  TNFSeG abaco = Builder(proAbaco, ve100);
  abaco.CodMunicipio = 1302603;
  abaco.Gera_DadosMsgEnviarLote();
  EXPECT_EQ(abaco.IdLote(), "L15");
  TNFSeG abacoOutro = Builder(proAbaco, ve100);
  abacoOutro.Gera_DadosMsgEnviarLote();
  EXPECT_EQ(abacoOutro.IdLote(), "15");

  TNFSeG tecnos = Builder(ProTecnos);
  tecnos.NumeroLote = "L-15";
  tecnos.Gera_DadosMsgEnviarLote();
  const std::string ano = dfe::FormatDateTime("yyyy", dfe::Agora());
  EXPECT_EQ(tecnos.IdLote(), "1" + ano + "11222333000181" + "0000000000000001");

  TNFSeG el = Builder(proEL, ve100);
  el.NumeroRps = "12";
  el.SerieRps = "A";
  el.Gera_DadosMsgEnviarLote();
  EXPECT_EQ(el.IdLote(), "00000000000012A");

  // Without an Id attribute name the batch carries none, but its identifier is still computed.
  TNFSeG semId = Builder(proWebISSv2);
  semId.Identificador.clear();
  const std::string msg = semId.Gera_DadosMsgEnviarLote();
  EXPECT_TRUE(Tem(msg, "<LoteRps versao=\"2.02\">")) << msg;
  EXPECT_EQ(semId.IdLote(), "Lote112223330001811234515");
}

TEST(TNFSeG, LoteDoPadraoABRASF) {
  struct Caso {
    TnfseProvedor provedor;
    TVersaoNFSe versao;
    const char* presente;
    const char* ausente;
  };
  const Caso casos[] = {
      {proGINFES, ve100, "<LoteRps Id=\"15\"><NumeroLote>15</NumeroLote><Cnpj>11222333000181</Cnpj>", "versao="},
      {proISSNet, ve100, "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>", nullptr},
      {proABRASFv2, ve200, "<LoteRps Id=\"15\" versao=\"2.02\"><NumeroLote>15</NumeroLote><CpfCnpj><Cnpj>", nullptr},
      {proCoplan, ve200, "<LoteRps versao=\"2.02\" Id=\"15\">", nullptr},
      {proSiapSistemas, ve200, "<Cnpj><Cnpj>11222333000181</Cnpj></Cnpj>", "Id="},
      {proAdm, ve200, "<Cnpj>11.222.333/0001-81</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><Key/>",
       nullptr},
      {proISSJoinville, ve200, "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>", nullptr},
      {proSMARAPD, ve100, "<Rps/>", "LoteRps"},
  };
  for (const Caso& c : casos) {
    TNFSeG g = Builder(c.provedor, c.versao);
    const std::string msg = g.Gera_DadosMsgEnviarLote();
    if (c.presente) EXPECT_TRUE(Tem(msg, c.presente)) << c.provedor << "\n" << msg;
    if (c.ausente) EXPECT_FALSE(Tem(msg, c.ausente)) << c.provedor << "\n" << msg;
  }
  // proBetha leaves an empty registration out.
  TNFSeG betha = Builder(proBetha, ve100);
  betha.IM.clear();
  EXPECT_FALSE(Tem(betha.Gera_DadosMsgEnviarLote(), "InscricaoMunicipal"));
  EXPECT_TRUE(Builder(proNenhum).Gera_DadosMsgEnviarLote().empty());
  EXPECT_TRUE(Builder(proISSNet).Gera_DadosMsgGerarNFSe().empty());
  EXPECT_TRUE(Builder(proISSNet, ve100).Gera_DadosMsgEnviarSincrono().empty());
  EXPECT_FALSE(Builder(proISSNet, ve100).Gera_DadosMsgEnviarLote().empty());
  EXPECT_FALSE(Builder(proWebISSv2).Gera_DadosMsgEnviarSincrono().empty());

  // SiapSistemas turns only the first RPS into the batch element.
  TNFSeG siap = Builder(proSiapSistemas);
  siap.Notas = "<Rps><InfDeclaracao/><Servico></Servico></Rps><Rps><InfDeclaracao/><Servico></Servico></Rps>";
  EXPECT_EQ(siap.Gera_DadosMsgGerarNFSe(),
            "<LoteRps><InfDeclaracao/><Servico></Servico></LoteRps><Rps><InfDeclaracao/><Servico></Servico></Rps>");
}

TEST(TNFSeG, LotesDeLayoutProprio) {
  TNFSeG equiplano = Builder(proEquiplano, ve100);
  equiplano.CodMunicipio = 9999999;
  EXPECT_TRUE(Tem(equiplano.Gera_DadosMsgEnviarLote(), "<idEntidade/>"));
  equiplano.CodMunicipio = 4102307;
  EXPECT_TRUE(Tem(equiplano.Gera_DadosMsgEnviarLote(), "<idEntidade>23</idEntidade>"));

  TNFSeG conam = Builder(proCONAM, ve200);
  conam.OptanteSimples = snSim;
  conam.DataOptanteSimples = dfe::EncodeDate(2020, 1, 2);
  conam.AliquotaSN = Currency::FromDouble(2.5);
  conam.ValorTotalServicos = Currency::FromDouble(100.5);
  conam.UserWeb = "u<1>";
  const std::string simples = conam.Gera_DadosMsgEnviarLote();
  EXPECT_TRUE(Tem(simples, "<TipoTrib>4</TipoTrib><DtAdeSN>02/01/2020</DtAdeSN><AlqIssSN_IP>2,50</AlqIssSN_IP>"))
      << simples;
  EXPECT_TRUE(Tem(simples, "<ValorNFS>100,50</ValorNFS>"));
  EXPECT_TRUE(Tem(simples, "<CodigoUsuario>u&lt;1&gt;</CodigoUsuario>"));
  TNFSeG fixo = Builder(proCONAM, ve200);
  fixo.ExigibilidadeISS = exiISSFixo;
  EXPECT_FALSE(Tem(fixo.Gera_DadosMsgEnviarLote(), "TipoTrib"));

  TNFSeG sp = Builder(proSP, ve100);
  sp.ValorTotalServicos = Currency::FromDouble(100);
  const std::string cab = sp.Gera_DadosMsgEnviarLote();
  EXPECT_TRUE(Tem(cab, "<Cabecalho Versao=\"2.02\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ>")) << cab;
  EXPECT_TRUE(Tem(cab, "<ValorTotalServicos>100</ValorTotalServicos>"));
  EXPECT_TRUE(Tem(cab, "</Cabecalho><Rps/>"));
}

}  // namespace classic_gerador_test
