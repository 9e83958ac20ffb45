// The national NFS-e and DPS read back into the note, and the replies of the national service read into the
// answers: their messages in both spellings, a reply without its note, a note without its groups.
#include "nfse/provider/nacional/NFSeR_PadraoNacional.h"
#include "nfse/provider/nacional/NFSeW_PadraoNacional.h"
#include "nfse/provider/nacional/tests/NotaNacional.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nacional_teste {
namespace {

using ::testing::HasSubstr;

// The key opens with municipality 3550308 and carries the CNPJ 11222333000181 at positions 9 to
// 22, counting from 0. The 13 digits from position 23 are what the reader takes as the number of a
// replaced note.
const std::string kChave = "3550308221122233300018100000000000012601100007919" "1";

// Documents to read are made by the real writer: Dps turns a note into XML, Nfse wraps it as the
// authority would, and Ler reads the result into an empty note. A mismatch can therefore come from
// the writer as well as from the reader.
class LeitorNacional : public ::testing::Test {
 public:
  void SetUp() override {
    comp.Configuracoes().Arquivos().Salvar = false;
    comp.SetProvedor(proPadraoNacional, ve100);
    p = comp.provedor.get();
  }
  // Reads into a new note, so whatever differs from the defaults came from the XML. The kind of
  // document the reader recognised goes to tipo when the caller passes one.
  TNFSe Ler(const std::string& xml, TtpXML* tipo = nullptr) {
    TNFSe n;
    TNFSeR_PadraoNacional r(*p, n);
    r.Arquivo = xml;
    r.LerXml();
    if (tipo) *tipo = r.tpXML;
    return n;
  }
  // Writes from a copy because the writer changes its note, and trims the final line breaks so
  // that the text can be placed inside an NFS-e.
  std::string Dps(const TNFSe& nota) {
    TNFSe n = nota;
    TNFSeW_PadraoNacional w(*p, n);
    w.GerarXml();
    std::string xml = w.Document().Xml();
    while (!xml.empty() && xml.back() == '\n') xml.pop_back();
    return xml;
  }
  // An NFS-e of the authority around a DPS: the emitter, the computed values and the ISS.
  std::string Nfse(const std::string& dps, const std::string& emitente = "99888777000166") {
    // The default emitter differs from the provider in the sample DPS, which lets a test see which
    // of the two wins. The DPS comes last, after the authority's values.
    return "<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.00\"><infNFSe Id=\"NFS" + kChave +
           "\"><nNFSe>7</nNFSe><cLocIncid>3550308</cLocIncid><cStat>100</cStat><dhProc>2026-01-05T10:31:00-03:00"
           "</dhProc><emit><CNPJ>" + emitente + "</CNPJ><xNome>Emitente</xNome></emit><valores><vBC>850.00</vBC>"
           "<vISSQN>40.00</vISSQN></valores>" + dps + "</infNFSe></NFSe>";
  }

  ComponenteNacional comp;
  ProvedorNacional* p = nullptr;
};

// The federal withholdings are 6.50 + 30 + 15 + 10 = 61.50. The net value is 1000 - 50 - 20 -
// 61.50 - 40 = 828.50, the 40 being the withheld ISS, and the total is 1000 - 50 - 20 = 930. The
// deduction of 100 lowers the tax base but neither of these two.
TEST_F(LeitorNacional, TheAuthoritysValuesOfAnIssuedNote) {
  TNFSe n = NotaNacional();
  auto& v = n.Servico.Valores;
  v.ValorServicos = Currency::FromInt(1000);
  v.ValorDeducoes = Currency::FromInt(100);
  v.DescontoIncondicionado = Currency::FromInt(50);
  v.DescontoCondicionado = Currency::FromInt(20);
  v.tribFed.vPis = Currency::FromDouble(6.5);
  v.tribFed.vCofins = Currency::FromInt(30);
  v.tribFed.vRetIRRF = Currency::FromInt(15);
  v.tribFed.vRetCSLL = Currency::FromInt(10);
  // Withholding by the taker is what turns the authority's vISSQN of 40 into ValorIssRetido and
  // takes it off the net value.
  v.tribMun.tpRetISSQN = trRetidoPeloTomador;
  // Starts as the other kind, so the check below fails if the reader does not set it.
  TtpXML tipo = txmlRPS;
  const TNFSe lida = Ler(Nfse(Dps(n)), &tipo);
  EXPECT_EQ(tipo, txmlNFSe);
  const auto& l = lida.Servico.Valores;
  EXPECT_EQ(l.BaseCalculo, Currency::FromInt(850));
  EXPECT_EQ(l.RetencoesFederais, Currency::FromDouble(61.5));
  EXPECT_EQ(l.ValorLiquidoNfse, Currency::FromDouble(828.5));
  EXPECT_EQ(l.ValorTotalNotaFiscal, Currency::FromInt(930));
  EXPECT_EQ(l.IssRetido, stRetencao);
  EXPECT_EQ(l.ValorIssRetido, Currency::FromInt(40));
  EXPECT_EQ(lida.Numero, "7");
  // The key serves as verification code and as identifier. The prefixes NFS and DPS are cut from
  // the identifiers read.
  EXPECT_EQ(lida.CodigoVerificacao, kChave);
  EXPECT_EQ(lida.infNFSe.ID, kChave);
  EXPECT_EQ(lida.InfID.ID, "355030821122233300018100001000000000000042");
  // The emitter the authority registered stands over the DPS's provider.
  EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.CpfCnpj, "99888777000166");
  EXPECT_EQ(lida.Prestador.RazaoSocial, "Emitente");
  EXPECT_EQ(lida.IdentificacaoRps.Numero, "42");
  EXPECT_EQ(lida.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
}

// A round trip for each case: the note is adjusted, written, read back and checked by its own
// function. It shows which values survive and which are lost on the way.
TEST_F(LeitorNacional, TheDpsReadBack) {
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> ajuste;
    std::function<void(const TNFSe&)> confere;
  };
  const std::vector<Caso> casos = {
      {"not withheld", [](TNFSe&) {},
       [](const TNFSe& l) {
         EXPECT_EQ(l.Servico.Valores.IssRetido, stNormal);
         EXPECT_EQ(l.Servico.Valores.ValorIssRetido, Currency());
       }},
      {"foreign taker of an unknown country",
       [](TNFSe& n) {
         // The unlisted country was written as ZZ, which cannot be turned back into 12345, so it
         // reads as 0.
         n.Tomador.Endereco.CodigoMunicipio.clear();
         n.Tomador.Endereco.CodigoPais = 12345;
       },
       [](const TNFSe& l) { EXPECT_EQ(l.Tomador.Endereco.CodigoPais, 0); }},
      {"taker without document",
       [](TNFSe& n) {
         // Without a document the reason for its absence takes its place and must come back
         // unchanged.
         n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
         n.Tomador.IdentificacaoTomador.cNaoNIF = tnnDispensado;
       },
       [](const TNFSe& l) { EXPECT_EQ(l.Tomador.IdentificacaoTomador.cNaoNIF, tnnDispensado); }},
      {"replaced note",
       [](TNFSe& n) {
         // The replaced note is kept twice: its 13-digit number cut from the key, and the full key
         // on a line added at the end of the other information.
         n.subst.chSubstda = kChave;
         n.subst.xMotivo = "Erro de digitacao no valor";
       },
       [](const TNFSe& l) {
         EXPECT_EQ(l.NfseSubstituida, kChave.substr(23, 13));
         EXPECT_THAT(l.OutrasInformacoes, ::testing::EndsWith("\r\nChave da NFSe Substituída: " + kChave));
       }},
      {"construction site abroad",
       [](TNFSe& n) {
         auto& e = n.ConstrucaoCivil.Endereco;
         e.UF = "LX";
         e.xMunicipio = "Lisboa";
         e.CEP = "1100";
         e.Endereco = "Rua";
         e.Numero = "1";
         e.Bairro = "B";
       },
       [](const TNFSe& l) {
         EXPECT_EQ(l.ConstrucaoCivil.Endereco.xMunicipio, "Lisboa");
         EXPECT_EQ(l.ConstrucaoCivil.Endereco.CEP, "1100");
         // The site's address uses the same element names as other addresses; its city must not
         // end up in the provider's.
         EXPECT_TRUE(l.Prestador.Endereco.xMunicipio.empty());
       }},
      {"deduction documents appended",
       [](TNFSe& n) {
         // Two documents, because one alone would not show whether the second is appended or
         // overwrites the first.
         for (const char* d : {"A", "B"}) {
           auto& i = n.Servico.Valores.DocDeducao.New();
           i.nDocFisc = d;
           i.dtEmiDoc = dfe::EncodeDate(2026, 1, 2);
         }
       },
       [](const TNFSe& l) {
         ASSERT_EQ(l.Servico.Valores.DocDeducao.Count(), 2);
         EXPECT_EQ(l.Servico.Valores.DocDeducao[1].nDocFisc, "B");
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFSe n = NotaNacional();
    c.ajuste(n);
    TtpXML tipo = txmlNFSe;
    const TNFSe lida = Ler(Dps(n), &tipo);
    EXPECT_EQ(tipo, txmlRPS);
    EXPECT_EQ(lida.IdentificacaoRps.Serie, "1");
    c.confere(lida);
  }
}

TEST_F(LeitorNacional, TextsItRefuses) {
  TNFSe n;
  TNFSeR_PadraoNacional r(*p, n);
  r.Arquivo.clear();
  try {
    r.LerXml();
    // FAIL leaves the test function by a return, not by an exception, so the handler below cannot
    // hide it.
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Arquivo xml não carregado.");
  }
  // Truncated XML must raise an exception rather than yield a half-filled note.
  r.Arquivo = "<DPS><infDPS><xDescServ>";
  EXPECT_ANY_THROW(r.LerXml());
}

// ---- Replies ----------------------------------------------------------------------------------------------

class RespostaNacional : public LeitorNacional {
 public:
  // Hides the fixture's Ler for XML: here the argument is the body of a reply. Sucesso is set to
  // true first, as after a good transmission, so a false at the end comes from the reading or from
  // a listed error.
  TNFSeEmiteResponse& Ler(const std::string& corpo) {
    auto& r = comp.WebService().Emite;
    r.Clear();
    r.ArquivoRetorno = corpo;
    r.Sucesso = true;
    p->LerRespostaEmite(r);
    r.Sucesso = r.Sucesso && r.Erros.Count() == 0;
    return r;
  }
  // Flattens the messages to code|description|correction; in order, so one comparison covers
  // content, order and count. The service's complement arrives as the correction.
  static std::string Lista(const TNFSeEventoCollection& l) {
    std::string s;
    for (int i = 0; i < l.Count(); ++i) s += l[i].Codigo + "|" + l[i].Descricao + "|" + l[i].Correcao + ";";
    return s;
  }
};

TEST_F(RespostaNacional, MessagesInBothSpellings) {
  struct Caso {
    const char* corpo;
    const char* erros;  // the service's, in order
    const char* alertas;
  };
  // The list may be an array or a single object, under singular or plural names, with either
  // capitalisation. When an entry has both Codigo and codigo the capitalised one is used, giving
  // E1 and not e9. An entry with neither code nor description, like {"x":1}, adds no message.
  const Caso casos[] = {
      {R"({"Erros":[{"Codigo":"E1","Descricao":"um","Complemento":"c","codigo":"e9"}]})", "E1|um|c;", ""},
      {R"({"erro":{"codigo":"E2","descricao":"dois","complemento":"k"}})", "E2|dois|k;", ""},
      {R"({"erros":[{"x":1}],"alertas":[{"Codigo":"A1","Descricao":"aviso"}]})", "", "A1|aviso|;"},
      {R"({"Alertas":{"codigo":"A2","descricao":"outro"}})", "", "A2|outro|;"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.corpo);
    const auto& r = Ler(c.corpo);
    // Every one of these replies lacks its note besides.
    EXPECT_EQ(Lista(r.Erros), std::string(c.erros) + "X203|Não foi retornado nenhuma NFSe.|;");
    EXPECT_EQ(Lista(r.Alertas), c.alertas);
    EXPECT_FALSE(r.Sucesso);
  }
}

TEST_F(RespostaNacional, AReplyWithoutItsNoteOrWithANoteWithoutItsGroups) {
  // The references in this test name the same answer object, so each reply is checked before the
  // next is read.
  const auto& vazio = Ler("");
  ASSERT_EQ(vazio.Erros.Count(), 1);
  EXPECT_EQ(vazio.Erros[0].Codigo, "X201");
  EXPECT_FALSE(vazio.Sucesso);

  // No error listed and no note: still no success.
  const auto& semNota = Ler(R"({"idDps":"DPS1","chaveAcesso":"K"})");
  ASSERT_EQ(semNota.Erros.Count(), 1);
  EXPECT_EQ(semNota.Erros[0].Codigo, "X203");
  EXPECT_EQ(semNota.Erros[0].Descricao, "Não foi retornado nenhuma NFSe.");
  EXPECT_EQ(semNota.idNota, "DPS1");
  EXPECT_FALSE(semNota.Sucesso);

  // Each text lacks a different level: infNFSe, then the DPS, then infDPS inside an empty DPS. The
  // failure must reach the answer as an X999 error and not leave as an exception.
  for (const char* xml : {"<NFSe><outro/></NFSe>", "<NFSe><infNFSe><nNFSe>1</nNFSe></infNFSe></NFSe>",
                          "<NFSe><infNFSe><DPS/></infNFSe></NFSe>"}) {
    SCOPED_TRACE(xml);
    const auto& r = Ler(R"({"nfseXmlGZipB64":")" + GzipB64(xml) + "\"}");
    ASSERT_EQ(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, "X999");
    EXPECT_THAT(r.Erros[0].Descricao, HasSubstr("não encontrado"));
    EXPECT_FALSE(r.Sucesso);
  }
  // A body that is not JSON ends the same way, as one X999 entry.
  const auto& invalido = Ler("{nao e json");
  ASSERT_EQ(invalido.Erros.Count(), 1);
  EXPECT_EQ(invalido.Erros[0].Codigo, "X999");
}

TEST_F(RespostaNacional, EventRequestsByKindAndTheEventDocumentRead) {
  struct Caso {
    TtpEvento tipo;
    const char* emitente;
    std::vector<std::string> contem;
  };
  // The author's element follows the registration's length: 11 digits give CPFAutor and 14 give
  // CNPJAutor. The replacing key is expected in the cancellation by substitution, and the taker's
  // rejection wraps its reason in infRej.
  const std::vector<Caso> casos = {
      {teCancelamento, "52998224725", {"<CPFAutor>52998224725</CPFAutor>", "<e101101><xDesc>", "<cMotivo>2</cMotivo>"}},
      {teCancelamentoSubstituicao, "11222333000181",
       {"<CNPJAutor>11222333000181</CNPJAutor>", "<e105102>", "<chSubstituta>" + std::string(50, '8') + "</chSubstituta>"}},
      {teRejeicaoTomador, "11222333000181", {"<infRej><cMotivo>2</cMotivo><xMotivo>Servico nao prestado</xMotivo></infRej>"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.emitente);
    comp.Configuracoes().Geral().Emitente.CNPJ = c.emitente;
    auto& r = comp.WebService().EnviarEvento;
    r.Clear();
    auto& e = r.InfEvento.pedRegEvento;
    // The request is replaced by a new one, so no field set for the previous case can pass into
    // this one.
    e = TpedRegEvento{};
    e.chNFSe = kChave;
    e.tpEvento = c.tipo;
    e.nPedRegEvento = 1;
    e.cMotivo = 2;
    e.xMotivo = "Servico nao prestado";
    e.chSubstituta = std::string(50, '8');
    p->MontarPedidoEnviarEvento(r);
    ASSERT_EQ(r.Erros.Count(), 0);
    EXPECT_THAT(r.ArquivoEnvio, ::testing::StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedRegEvento"));
    for (const auto& t : c.contem) EXPECT_THAT(r.ArquivoEnvio, HasSubstr(t));
  }
  // A reason with markup characters travels as text; a formatted CPF is still a CPF.
  comp.Configuracoes().Geral().Emitente.CNPJ = "529.982.247-25";
  auto& motivo = comp.WebService().EnviarEvento;
  motivo.Clear();
  motivo.InfEvento.pedRegEvento = TpedRegEvento{};
  motivo.InfEvento.pedRegEvento.chNFSe = kChave;
  motivo.InfEvento.pedRegEvento.xMotivo = "Valor <errado> & duplicado";
  p->MontarPedidoEnviarEvento(motivo);
  EXPECT_THAT(motivo.ArquivoEnvio, HasSubstr("<xMotivo>Valor &lt;errado&gt; &amp; duplicado</xMotivo>"));
  EXPECT_THAT(motivo.ArquivoEnvio, HasSubstr("<CPFAutor>52998224725</CPFAutor>"));

  // Without the note's key the request stops at X004 and no XML is left behind.
  auto& semChave = comp.WebService().EnviarEvento;
  semChave.Clear();
  semChave.InfEvento.pedRegEvento = TpedRegEvento{};
  p->MontarPedidoEnviarEvento(semChave);
  ASSERT_EQ(semChave.Erros.Count(), 1);
  EXPECT_EQ(semChave.Erros[0].Codigo, "X004");
  EXPECT_TRUE(semChave.ArquivoEnvio.empty());

  // The registered event names its type by the six digits after the note's key.
  const std::string evento = "<evento><infEvento Id=\"EVT" + kChave + "105102001\"><nSeqEvento>1</nSeqEvento>"
                             "<dhProc>2026-01-06T09:00:00-03:00</dhProc><pedRegEvento><infPedReg><chNFSe>" + kChave +
                             "</chNFSe></infPedReg></pedRegEvento></infEvento></evento>";
  auto& r = comp.WebService().EnviarEvento;
  r.Clear();
  // The raw string ends with the opening quote of the value; the encoded event follows, then the
  // closing quote and brace.
  r.ArquivoRetorno = R"({"eventoXmlGZipB64":")" + GzipB64(evento) + "\"}";
  p->LerRespostaEnviarEvento(r);
  ASSERT_EQ(r.Erros.Count(), 0) << r.Erros[0].Descricao;
  EXPECT_EQ(r.tpEvento, teCancelamentoSubstituicao);
  EXPECT_EQ(r.idEvento, kChave + "105102001");
  EXPECT_EQ(r.idNota, kChave);
  EXPECT_EQ(r.nSeqEvento, 1);
}

// A key is one segment of the path whatever it holds: it cannot reach another resource or add a query.
TEST_F(RespostaNacional, AKeyStaysOneSegmentOfThePath) {
  auto& r = comp.WebService().ConsultarEvento;
  r.Clear();
  // Slashes, the question mark and the equals sign must come out as %2F, %3F and %3D, so the whole
  // text stays between /nfse/ and /eventos.
  r.ChaveNFSe = "../../DFe/1?x=1";
  // With no event type the path ends at /eventos. A GET has no body, and ArquivoEnvio holds the
  // path instead.
  r.tpEvento = teNenhum;
  p->MontarPedidoConsultarEvento(r);
  EXPECT_EQ(p->Path(), "/nfse/..%2F..%2FDFe%2F1%3Fx%3D1/eventos");
  EXPECT_EQ(r.ArquivoEnvio, p->Path());
  EXPECT_EQ(p->Method(), "GET");
}

}  // namespace
}  // namespace nacional_teste
