// The SigISS system: its note request written from a rich note and checked against the system's field
// list, and the note of its query read from the sample both engines share.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_sigiss_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;
using classic_leitor_test::Amostra;
using classic_leitor_test::Ler;
using classic_leitor_test::Leitura;

namespace {

// The text must parse: the result is dereferenced without a check.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The base note for the writing tests. Provider and taker share the municipality 3529005, which is
// what makes the taker kind come out as 3; changing either one alone turns it into 4.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "123";
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissaoRps = dfe::EncodeDate(2024, 5, 9);
  n.Situacao = "tp";
  n.id_sis_legado = 987;
  TIdentificacaoPrestador& p = n.Prestador;
  p.Usuario = 4455;
  p.Cnpj = "11.222.333/0001-81";
  p.Senha = "s3nha";
  p.crc = "SP12345";
  p.crc_estado = "SP";
  p.Endereco.CodigoMunicipio = "3529005";
  n.Servico.CodigoTributacaoMunicipio = "01.07-1";
  // The line break is there to be converted: it becomes a bar in the general layout and a carriage
  // return with line feed for municipality 3127701.
  n.Servico.Discriminacao = "Suporte\nInstalacao";
  TValores& v = n.Servico.Valores;
  v.AliquotaSN = C("4.5");
  v.ValorServicos = C("1500");
  v.BaseCalculo = C("1500");
  v.ValorInss = C("16.5");
  v.ValorIr = C("22.5");
  v.ValorPis = C("9.75");
  v.ValorCofins = C("45");
  v.ValorCsll = C("15");
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "44555666000199";
  t.IdentificacaoTomador.InscricaoEstadual = "123456789";
  t.IdentificacaoTomador.InscricaoMunicipal = "778899";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.Endereco = "Avenida Sampaio Vidal";
  t.Endereco.Numero = "300";
  t.Endereco.Complemento = "Bloco B";
  t.Endereco.Bairro = "Fragata";
  t.Endereco.CEP = "17501-000";
  t.Endereco.CodigoMunicipio = "3529005";
  t.Contato.Telefone = "1433334444";
  t.Contato.Email = "compras@tomadora.com.br";
}

// The adjustment works on top of the rich note; without one the note is written as it stands.
std::unique_ptr<Escrita> EscreverSigIss(void (*ajuste)(TNFSe&) = nullptr) { return Escrever(proSigIss, Rica, ajuste); }

}  // namespace

TEST(SigIssEscrita, NotaRicaIgualAoGoldenEValidaNoSchema) {
  auto e = EscreverSigIss();
  EXPECT_EQ(Tracos(proSigIss).layout, loSigIss);
  ConfereGolden("sigiss-rps.xml", e->xml());
  EXPECT_TRUE(e->ok) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  // Number and series are joined and brought to fifteen characters: 123 and A get eleven zeros in
  // front. A longer text loses characters on the left, as the last check of the layout cases
  // shows.
  EXPECT_EQ(e->nfse->InfID.ID, "00000000000123A");
  auto especial = EscreverSigIss([](TNFSe& n) { n.Prestador.Endereco.CodigoMunicipio = "3127701"; });
  ConfereGolden("sigiss-rps-3127701.xml", especial->xml());
  // SigISS's schema, the note in the namespace the service's envelope gives it.
  const std::string schema = EsquemaProprio("SigISS/GerarNota-100.xsd");
  // The writer leaves the root without a namespace, so the note is placed in the service's before
  // the schema is applied.
  const auto noEnvelope = [](const std::string& x) { return NoEspaco(x, "urn:sigiss_ws"); };
  EXPECT_TRUE(AceitoPeloValidarLote(noEnvelope(e->xml()), schema));
  EXPECT_TRUE(AceitoPeloValidarLote(noEnvelope(especial->xml()), schema));
  std::string semRetencao = e->xml();
  // The second argument of erase is a length, hence the subtraction. This removes everything from
  // the withheld ISS up to the PIS tag, and relies on the first being written before the second.
  semRetencao.erase(semRetencao.find("<retencao_iss>"), semRetencao.find("<pis>") - semRetencao.find("<retencao_iss>"));
  EXPECT_FALSE(AceitoPeloValidarLote(noEnvelope(semRetencao), schema)) << "the withheld ISS is required";
  // Skipping ends the test here, so the checks that do not need the tool are placed above.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(noEnvelope(e->xml()), schema));
  EXPECT_TRUE(AceitoPeloXmllint(noEnvelope(especial->xml()), schema));
  EXPECT_FALSE(AceitoPeloXmllint(noEnvelope(semRetencao), schema));
}

TEST(SigIssEscrita, CasosDoLayout) {
  const std::string x = EscreverSigIss()->xml();
  // Amounts have four decimals and a comma, not a point.
  EXPECT_EQ(Entre(x, "valor"), "1500,0000");
  EXPECT_EQ(Entre(x, "descricaoNF"), "Suporte|Instalacao");
  // The provider's fields open the RPS, in every municipality.
  EXPECT_EQ(x.rfind("<GerarNota><DescricaoRps><ccm>4455</ccm><cnpj>11222333000181</cnpj>", 0), 0u) << x;
  // A CNPJ in the provider's own municipality gives 3.
  EXPECT_EQ(Entre(x, "tomador_tipo"), "3");

  auto especial = EscreverSigIss([](TNFSe& n) { n.Prestador.Endereco.CodigoMunicipio = "3127701"; });
  const std::string y = especial->xml();
  EXPECT_FALSE(Tem(y, "DadosPrestador"));
  EXPECT_TRUE(Tem(y, "<DescricaoRps><ccm>4455</ccm><cnpj>11222333000181</cnpj>"));
  EXPECT_EQ(Entre(y, "descricaoNF"), "Suporte\r\nInstalacao");

  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    const char* tag;
    const char* esperado;
  };
  // The taker kind follows the document: none gives 1, a CPF 2, and a CNPJ outside the provider's
  // city 4. A punctuated CNPJ fits none of them and leaves the tag empty. The row with a kind
  // already given uses 4 because the rich note would lead to 3, so the result shows that the given
  // one wins. Zero also differs by field: a zero user is written as 0, a zero legacy id is left
  // out.
  const Caso casos[] = {
      {"CNPJ em outra cidade", [](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = "3550308"; }, "tomador_tipo", "4"},
      {"CPF", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909"; }, "tomador_tipo", "2"},
      {"sem documento", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, "tomador_tipo", "1"},
      {"CNPJ pontuado", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99"; }, "tomador_tipo", ""},
      {"tipo dado", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.Tipo = "4"; }, "tomador_tipo", "4"},
      {"usuário zero", [](TNFSe& n) { n.Prestador.Usuario = 0; }, "ccm", "0"},
      {"sem id legado", [](TNFSe& n) { n.id_sis_legado = 0; }, "id_sis_legado", "(ausente)"},
      {"número e série longos", [](TNFSe& n) { n.IdentificacaoRps.Numero = "12345678901234567"; n.IdentificacaoRps.Serie = "XYZ"; },
       "rps_serie", "XYZ"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(Entre(EscreverSigIss(caso.ajuste)->xml(), caso.tag), caso.esperado) << caso.nome;

  // The table looks at the text alone; this second writing checks that the empty kind also clears
  // the ok flag.
  auto pontuado = EscreverSigIss([](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99"; });
  EXPECT_FALSE(pontuado->ok) << "the empty taker kind is flagged";
  auto longo = EscreverSigIss([](TNFSe& n) { n.IdentificacaoRps.Numero = "12345678901234567"; n.IdentificacaoRps.Serie = "XYZ"; });
  // The joined text has twenty characters, so the first five digits, 12345, are cut and the series
  // stays whole.
  EXPECT_EQ(longo->nfse->InfID.ID, "678901234567XYZ");
}

TEST(SigIssLeitura, NotaDaAmostraComum) {
  // Taken before the reading, so the stamped time cannot be earlier.
  const dfe::TDateTime antes = dfe::Agora();
  auto l = Ler(Amostra("sigiss-nfse.xml"), proSigIss);
  ASSERT_TRUE(l.lido);
  const TNFSe& n = *l.nfse;
  EXPECT_GE(n.dhRecebimento, antes) << "the time of reading";
  EXPECT_EQ(n.id_sis_legado, 987);
  EXPECT_EQ(n.Numero, "4410");
  EXPECT_EQ(n.CodigoVerificacao, "7F3A-99B2");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDate(2024, 5, 10));
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2024, 5, 9));
  EXPECT_EQ(n.Status, srCancelado);
  EXPECT_EQ(n.Cancelada, snSim);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Marilia");
  EXPECT_EQ(n.Link, "https://marilia.sigiss.com.br/nota/4410");
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, C("500.00"));
  EXPECT_EQ(v.BaseCalculo, C("500.00"));
  EXPECT_EQ(v.IssRetido, stRetencao);
  EXPECT_EQ(v.ValorIssRetido, C("10.00"));
  // Two percent of 500.00 is 10.00, and being withheld it comes off the net, which gives 490.00.
  // The net amount of ValoresNfse stays at 500.00.
  EXPECT_EQ(v.ValorLiquidoNfse, C("490.00"));
  EXPECT_EQ(n.ValoresNfse.ValorLiquidoNfse, C("500.00"));
  EXPECT_DOUBLE_EQ(v.Aliquota, 2);
}

TEST(SigIssLeitura, SinalizadoresEGrupoAusente) {
  struct Caso {
    const char* corpo;
    TnfseStatusRPS status;
    TnfseSimNao simples;
    TnfseSituacaoTributaria retido;
    const char* valorRetido;
  };
  // In the first row the word "cancelada" does not cancel the note, and NAO leaves the withheld
  // amount at the 7 set beforehand. In the second a number stands for both the flag and the
  // amount. In the third SIM withholds but brings no amount, so the 7 is replaced by 0. An absent
  // OpcaoSimples counts as opting.
  const Caso casos[] = {
      {"<StatusNFe>cancelada</StatusNFe><ISSRetido>NAO</ISSRetido>", srNormal, snSim, stNormal, "7"},
      {"<ISSRetido>12.50</ISSRetido><OpcaoSimples>SIM</OpcaoSimples>", srNormal, snSim, stRetencao, "12.50"},
      {"<ISSRetido>SIM</ISSRetido><OpcaoSimples>NAO</OpcaoSimples>", srNormal, snNao, stRetencao, "0"},
  };
  for (const Caso& caso : casos) {
    Leitura l;
    // A value other than zero, so that an amount left alone can be told from one written as 0.
    l.nfse->Servico.Valores.ValorIssRetido = C("7");
    l.leitor->Leitor.Arquivo = std::string("<DadosNota>") + caso.corpo + "</DadosNota>";
    l.leitor->Provedor = proSigIss;
    // The bare group names no document kind the frame recognises: the note path is taken directly.
    ASSERT_TRUE(l.leitor->LerNFSe()) << caso.corpo;
    EXPECT_EQ(l.nfse->Status, caso.status) << caso.corpo;
    EXPECT_EQ(l.nfse->OptanteSimplesNacional, caso.simples) << caso.corpo;
    EXPECT_EQ(l.nfse->Servico.Valores.IssRetido, caso.retido) << caso.corpo;
    EXPECT_EQ(l.nfse->Servico.Valores.ValorIssRetido, C(caso.valorRetido)) << caso.corpo;
  }
  Leitura l;
  l.leitor->Leitor.Arquivo = "<Outra/>";
  // Called directly, the layout's reader refuses a text without its group and does not stamp the
  // time of reading.
  EXPECT_FALSE(l.leitor->LerNFSe_SigIss());
  EXPECT_DOUBLE_EQ(l.nfse->dhRecebimento, 0);
}

}  // namespace classic_sigiss_test
