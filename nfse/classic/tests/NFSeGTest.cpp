/*
 * Checks the XML text that TNFSeG builds for batches, queries and cancellations, one municipal
 * system at a time. Builder hands each case the same filled generator, the case overrides what
 * matters to it, calls a Gera_ method and looks for fragments of the result with Tem. The batch
 * identifier is a by-product of that call, so IdLote is read only after Gera_DadosMsgEnviarLote
 * has run on the same object. The fragments span neighbouring elements, so they pin order and
 * adjacency as well as values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/NFSe.h"
#include "nfse/classic/NFSeG.h"

namespace classic_gerador_test {

using namespace nfse::classic;

namespace {

// The values here reappear literally in the expected fragments, so changing one breaks many cases.
// The CNPJ goes in punctuated on purpose: most systems are expected to write 11222333000181, while
// proAdm keeps 11.222.333/0001-81.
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

// The match is literal, so attribute order, case and spacing all count.
bool Tem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

}  // namespace

// Each system composes the batch identifier from different parts, so every case sets just the
// inputs its own rule uses.
TEST(TNFSeG, IdentificadorDoLote) {
  TNFSeG abaco = Builder(proAbaco, ve100);
  // The city decides the prefix: 1302603 gives L15, while the city set by Builder gives plain 15
  // for the same system.
  abaco.CodMunicipio = 1302603;
  abaco.Gera_DadosMsgEnviarLote();
  EXPECT_EQ(abaco.IdLote(), "L15");
  TNFSeG abacoOutro = Builder(proAbaco, ve100);
  abacoOutro.Gera_DadosMsgEnviarLote();
  EXPECT_EQ(abacoOutro.IdLote(), "15");

  TNFSeG tecnos = Builder(ProTecnos);
  // The number is not a plain integer here, and the expected tail is 1 padded with zeros to
  // sixteen digits, not 15.
  tecnos.NumeroLote = "L-15";
  tecnos.Gera_DadosMsgEnviarLote();
  // The identifier carries the current year, so the expected text is composed at run time from the
  // same clock.
  const std::string ano = dfe::FormatDateTime("yyyy", dfe::Agora());
  EXPECT_EQ(tecnos.IdLote(), "1" + ano + "11222333000181" + "0000000000000001");

  TNFSeG el = Builder(proEL, ve100);
  // The identifier comes from the RPS, not the batch: number 12 with zeros in front, then series
  // A. The batch number 15 does not appear in it.
  el.NumeroRps = "12";
  el.SerieRps = "A";
  el.Gera_DadosMsgEnviarLote();
  EXPECT_EQ(el.IdLote(), "00000000000012A");

  // Without an Id attribute name the batch carries none, but its identifier is still computed.
  TNFSeG semId = Builder(proWebISSv2);
  semId.Identificador.clear();
  const std::string msg = semId.Gera_DadosMsgEnviarLote();
  EXPECT_TRUE(Tem(msg, "<LoteRps versao=\"2.02\">")) << msg;
  // The parts are joined without separators: Lote, the CNPJ digits 11222333000181, the
  // registration 12345 and the batch number 15.
  EXPECT_EQ(semId.IdLote(), "Lote112223330001811234515");
}

// The batch wrapper differs by system in how the CNPJ is nested, which attributes it carries and
// in what order; proSMARAPD is expected to send the notes with no LoteRps at all.
TEST(TNFSeG, LoteDoPadraoABRASF) {
  // A null presente or ausente means that side is not checked for the case.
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
    // The provider and the whole message are printed on failure, since the cases share these two
    // lines.
    if (c.presente) EXPECT_TRUE(Tem(msg, c.presente)) << c.provedor << "\n" << msg;
    if (c.ausente) EXPECT_FALSE(Tem(msg, c.ausente)) << c.provedor << "\n" << msg;
  }
  // proBetha leaves an empty registration out.
  TNFSeG betha = Builder(proBetha, ve100);
  betha.IM.clear();
  EXPECT_FALSE(Tem(betha.Gera_DadosMsgEnviarLote(), "InscricaoMunicipal"));
  // A message that a system or layout version does not offer comes back as empty text, not as an
  // exception. proISSNet shows that this is decided per message: its synchronous message is empty
  // in ve100, yet its batch is not.
  EXPECT_TRUE(Builder(proNenhum).Gera_DadosMsgEnviarLote().empty());
  EXPECT_TRUE(Builder(proISSNet).Gera_DadosMsgGerarNFSe().empty());
  EXPECT_TRUE(Builder(proISSNet, ve100).Gera_DadosMsgEnviarSincrono().empty());
  EXPECT_FALSE(Builder(proISSNet, ve100).Gera_DadosMsgEnviarLote().empty());
  EXPECT_FALSE(Builder(proWebISSv2).Gera_DadosMsgEnviarSincrono().empty());

  // SiapSistemas turns only the first RPS into the batch element.
  TNFSeG siap = Builder(proSiapSistemas);
  siap.Notas = "<Rps><InfDeclaracao/><Servico></Servico></Rps><Rps><InfDeclaracao/><Servico></Servico></Rps>";
  // The whole text is compared, so the closing tag must change with the opening one and the second
  // RPS must stay untouched.
  EXPECT_EQ(siap.Gera_DadosMsgGerarNFSe(),
            "<LoteRps><InfDeclaracao/><Servico></Servico></LoteRps><Rps><InfDeclaracao/><Servico></Servico></Rps>");
}

// These batches do not follow the common wrapper, so each system gets fragments of its own,
// including its number and date formats.
TEST(TNFSeG, LotesDeLayoutProprio) {
  TNFSeG equiplano = Builder(proEquiplano, ve100);
  // A city with no entity code still yields the element, but empty. The same generator is then
  // reused with 4102307, which must give 23, so the code is looked up again on each call.
  equiplano.CodMunicipio = 9999999;
  EXPECT_TRUE(Tem(equiplano.Gera_DadosMsgEnviarLote(), "<idEntidade/>"));
  equiplano.CodMunicipio = 4102307;
  EXPECT_TRUE(Tem(equiplano.Gera_DadosMsgEnviarLote(), "<idEntidade>23</idEntidade>"));

  TNFSeG conam = Builder(proCONAM, ve200);
  // Opting for Simples adds the tax type, the adhesion date as day/month/year and the rate with a
  // decimal comma, so 2.5 becomes 2,50.
  conam.OptanteSimples = snSim;
  conam.DataOptanteSimples = dfe::EncodeDate(2020, 1, 2);
  conam.AliquotaSN = Currency::FromDouble(2.5);
  conam.ValorTotalServicos = Currency::FromDouble(100.5);
  // The user name holds markup characters to show that it is escaped before it enters the XML.
  conam.UserWeb = "u<1>";
  const std::string simples = conam.Gera_DadosMsgEnviarLote();
  EXPECT_TRUE(Tem(simples, "<TipoTrib>4</TipoTrib><DtAdeSN>02/01/2020</DtAdeSN><AlqIssSN_IP>2,50</AlqIssSN_IP>"))
      << simples;
  EXPECT_TRUE(Tem(simples, "<ValorNFS>100,50</ValorNFS>"));
  EXPECT_TRUE(Tem(simples, "<CodigoUsuario>u&lt;1&gt;</CodigoUsuario>"));
  TNFSeG fixo = Builder(proCONAM, ve200);
  // With a fixed ISS the tax type element is left out altogether.
  fixo.ExigibilidadeISS = exiISSFixo;
  EXPECT_FALSE(Tem(fixo.Gera_DadosMsgEnviarLote(), "TipoTrib"));

  TNFSeG sp = Builder(proSP, ve100);
  sp.ValorTotalServicos = Currency::FromDouble(100);
  const std::string cab = sp.Gera_DadosMsgEnviarLote();
  EXPECT_TRUE(Tem(cab, "<Cabecalho Versao=\"2.02\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ>")) << cab;
  // A whole amount is written without decimals for this system, unlike the 100,50 style of
  // proCONAM.
  EXPECT_TRUE(Tem(cab, "<ValorTotalServicos>100</ValorTotalServicos>"));
  EXPECT_TRUE(Tem(cab, "</Cabecalho><Rps/>"));
}

}  // namespace classic_gerador_test

namespace classic_gerador_test {

// The query and cancellation documents of the systems with layouts of their own, each as its system reads
// it: the rows in their order, the values they name, the wrapper (or none) around them.
TEST(TNFSeG, ConsultasECancelamentosDeLayoutProprio) {
  using Mensagem = std::string (TNFSeG::*)();
  // The message is a pointer to a member function, so one loop can drive different Gera_ methods;
  // nome only labels a failure.
  struct Caso {
    const char* nome;
    TnfseProvedor provedor;
    Mensagem mensagem;
    const char* esperado;
  };
  const Caso casos[] = {
      {"SP: informações do lote", proSP, &TNFSeG::Gera_DadosMsgConsSitLote,
       "<Cabecalho xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><NumeroLote>15"
       "</NumeroLote><InscricaoPrestador>12345</InscricaoPrestador></Cabecalho>"},
      {"SP: consulta por RPS", proSP, &TNFSeG::Gera_DadosMsgConsNFSeRPS,
       "</Cabecalho><Detalhe xmlns=\"\"><ChaveRPS><InscricaoPrestador>12345</InscricaoPrestador><SerieRPS>A"
       "</SerieRPS><NumeroRPS>7</NumeroRPS></ChaveRPS></Detalhe>"},
      {"SP: cancelamento", proSP, &TNFSeG::Gera_DadosMsgCancelarNFSe,
       "<transacao>false</transacao></Cabecalho><Detalhe xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345"
       "</InscricaoPrestador><NumeroNFe>150</NumeroNFe></ChaveNFe><AssinaturaCancelamento>QUJD"
       "</AssinaturaCancelamento></Detalhe>"},
      {"ISSDSF: consulta do lote", proIssDSF, &TNFSeG::Gera_DadosMsgConsLote,
       "<Cabecalho><CodCidade>7107</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><Versao>1"
       "</Versao><NumeroLote>15</NumeroLote></Cabecalho>"},
      {"ISSDSF: cancelamento pela lista de notas", proIssDSF, &TNFSeG::Gera_DadosMsgCancelarNFSe,
       "<transacao>false</transacao><Versao>1</Versao></Cabecalho><Lote Id=\"lote15\"><Nota/></Lote>"},
      {"Equiplano: situação do lote", proEquiplano, &TNFSeG::Gera_DadosMsgConsSitLote,
       "<prestador><nrInscricaoMunicipal>12345</nrInscricaoMunicipal><cnpj>11222333000181</cnpj><idEntidade/>"
       "</prestador><nrLoteRps>15</nrLoteRps>"},
      {"CONAM: cancelamento com o valor em ponto", proCONAM, &TNFSeG::Gera_DadosMsgCancelarNFSe,
       "<NumeroRps>7</NumeroRps><ValorNota>1234.5</ValorNota><MotivoCancelamento>Erro &amp; acerto"
       "</MotivoCancelamento><PodeCancelarGuia>S</PodeCancelarGuia>"},
      {"CONAM: o protocolo e o acesso escapados", proCONAM, &TNFSeG::Gera_DadosMsgConsLote,
       "<Sdt_consultanotasprotocoloin xmlns=\"NFe\"><Protocolo>P&lt;1&gt;</Protocolo><Login><CodigoUsuario>"
       "u&amp;1</CodigoUsuario>"},
      {"IPM: cancelamento", proIPM, &TNFSeG::Gera_DadosMsgCancelarNFSe,
       "<solicitacao_cancelamento><prestador><cpfcnpj>11222333000181</cpfcnpj><cidade>7107</cidade></prestador>"
       "<documentos><nfse><numero>150</numero>"},
      {"Governa: lote de cancelamento", proGoverna, &TNFSeG::Gera_DadosMsgCancelarNFSe,
       "<LoteCancelamento><CodCadBic>12345</CodCadBic><VrsArq>1</VrsArq>"},
      {"Infisc: consulta de notas", proInfisc, &TNFSeG::Gera_DadosMsgConsNFSe,
       "<CNPJ>11222333000181</CNPJ><notaInicial>150</notaInicial><notaFinal>150</notaFinal>"},
      {"Agili: cancelamento no seu pedido", proAgili, &TNFSeG::Gera_DadosMsgCancelarNFSe,
       "<PedidoCancelamento><IdentificacaoNfse><Numero>150</Numero><IdentificacaoPrestador><ChaveDigital/>"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TNFSeG g = Builder(caso.provedor, ve100);
    g.Identificador = "Id";
    g.VersaoDados.clear();
    g.VersaoXML = "1";
    // This city is expected as 7107 in the proIssDSF and proIPM messages, and as an empty
    // idEntidade for proEquiplano, which has no code for it.
    g.CodMunicipio = 3550308;
    g.NumeroRps = "7";
    g.SerieRps = "A";
    g.NumeroNFSe = "150";
    // The protocol, the user and the reason hold reserved characters, so the expected fragments
    // show them as P&lt;1&gt;, u&amp;1 and Erro &amp; acerto.
    g.Protocolo = "P<1>";
    g.UserWeb = "u&1";
    g.MotivoCanc = "Erro & acerto";
    g.AssinaturaCan = "QUJD";
    // The proCONAM cancellation writes this as 1234.5, with a point and no padding, although its
    // batch uses a comma and two decimals.
    g.ValorNota = qv::data::Currency::FromDouble(1234.5);
    g.Notas = "<Nota/>";
    // The parentheses are required, because a call binds tighter than the member pointer operator.
    const std::string m = (g.*caso.mensagem)();
    EXPECT_TRUE(Tem(m, caso.esperado)) << m;
  }
}

}  // namespace classic_gerador_test
