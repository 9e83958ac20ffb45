// The ISSDSF family's RPS (ISSDSF, CTA and Siat) written from a rich note, byte for byte, valid against the
// layout's written schema; the signature's fixed-width text and its SHA-1 over the Windows-1252 bytes; the
// series, situation, collection, telephone and list rules and the three providers' differences as cases.

#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/engine/DFeException.h"
#include "nfse/classic/NFSeW_ISSDSF.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace classic_issdsf_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

Currency C(const char* texto) { return *Currency::Parse(texto); }

void Rica(TNFSe& n) {
  n.Prestador.InscricaoMunicipal = "317330";
  n.PrestadorServico.RazaoSocial = "Oficina Campineira Ltda";
  n.PrestadorServico.Contato.Telefone = "(19) 3232-1000";
  n.IdentificacaoRps.Numero = "0042";
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissaoRps = dfe::EncodeDateTime(2024, 6, 3, 10, 15, 0);
  n.Status = srNormal;
  n.SeriePrestacao = "99";
  n.OutrasInformacoes = "Revisão preventiva";
  n.Servico.CodigoCnae = "3314-7/10";
  n.Servico.ItemListaServico = "14.01";
  n.Servico.CodigoMunicipio = "3509502";
  n.Servico.Operacao = toSemDeducao;
  n.Servico.Tributacao = ttTributavel;
  TValores& v = n.Servico.Valores;
  v.IssRetido = stNormal;
  v.ValorServicos = C("1000.00");
  v.ValorDeducoes = C("250.00");
  v.Aliquota = 2;
  v.ValorPis = C("6.50");
  v.AliquotaPis = C("0.65");
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  t.IdentificacaoTomador.InscricaoMunicipal = "12345";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.TipoLogradouro = "Rua";
  t.Endereco.Endereco = "das Flores";
  t.Endereco.Numero = "77";
  t.Endereco.TipoBairro = "Jardim";
  t.Endereco.Bairro = "Europa";
  t.Endereco.CodigoMunicipio = "3509502";
  t.Endereco.CEP = "13000-000";
  t.Contato.Email = "compras@tomadora.com.br";
  t.Contato.Telefone = "(19) 3333-4444";
  TDeducaoCollectionItem& d = n.Servico.Deducao.New();
  d.DeducaoPor = dpValor;
  d.TipoDeducao = tdMateriais;
  d.CpfCnpjReferencia = "11.222.333/0001-81";
  d.NumeroNFReferencia = "5521";
  d.ValorTotalReferencia = C("400.00");
  d.ValorDeduzir = C("250.00");
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.Descricao = "Troca de filtros";
  i.Quantidade = C("2");
  i.ValorUnitario = C("500.1250");
  i.ValorTotal = C("1000.25");
}

std::unique_ptr<Escrita> EscreverDsf(TnfseProvedor provedor, void (*ajuste)(TNFSe&) = nullptr) {
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(Tracos(provedor).layout);
  e->c().Provedor = provedor;
  e->c().Identificador = "Id";
  e->Gerar();
  return e;
}

std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

std::string Sha1PeloOpenssl(const std::string& bytes) {
  const std::string arquivo = testing::TempDir() + "issdsf-assinatura-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(arquivo, std::ios::binary) << bytes;
  std::string saida;
  if (FILE* p = ::popen(("openssl dgst -sha1 -r " + arquivo).c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) saida += buf;
    ::pclose(p);
  }
  std::remove(arquivo.c_str());
  return saida.substr(0, 40);
}

}  // namespace

TEST(IssDsfEscrita, RpsRicoIgualAoGoldenEValidoNoSchema) {
  auto e = EscreverDsf(proIssDSF);
  EXPECT_EQ(Tracos(proCTA).layout, loISSDSF);
  EXPECT_EQ(Tracos(proSiat).layout, loSiat);
  ConfereGolden("issdsf-rps.xml", e->xml());
  EXPECT_TRUE(e->ok) << Alertas(*e);
  EXPECT_EQ(e->nfse->InfID.ID, "0042");
  EXPECT_EQ(e->c().ObterNomeArquivo(), "0042.xml");
  const std::string x = e->xml();
  EXPECT_EQ(x.rfind("<RPS Id=\"rps:0042\"><Assinatura>", 0), 0u) << x;
  EXPECT_EQ(Entre(x, "Assinatura"), TNFSeW_ISSDSF::Assinatura(*e->nfse, "N"));
  EXPECT_EQ(Entre(x, "CidadeTomador"), "6291") << "the municipality's four-digit code";
  EXPECT_EQ(Entre(x, "DDDPrestador"), "19");
  EXPECT_EQ(Entre(x, "TelefonePrestador"), "32321000");
  EXPECT_EQ(Entre(x, "ValorUnitario"), "500.13") << "two decimals outside Siat";

  const std::string schema = Schema("issdsf/rps.xsd");
  EXPECT_TRUE(AceitoPeloValidarLote(x, schema));
  auto siat = EscreverDsf(proSiat);
  EXPECT_TRUE(AceitoPeloValidarLote(siat->xml(), schema));
  auto substituicao = EscreverDsf(proIssDSF, [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; });
  EXPECT_FALSE(AceitoPeloValidarLote(substituicao->xml(), schema)) << "an empty collection type is refused there too";
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(x, schema));
  EXPECT_FALSE(AceitoPeloXmllint(substituicao->xml(), schema));
}

TEST(IssDsfEscrita, TextoEResumoDaAssinatura) {
  TNFSe n;
  Rica(n);
  n.IdentificacaoRps.Serie.clear();
  const std::string texto = TNFSeW_ISSDSF::TextoAssinatura(n, "N");
  EXPECT_EQ(texto,
            std::string("00000317330") + "     " + "000000000042" + "20240603" + "T " + "N" + "N" +
                "000000000075000" + "000000000025000" + "0003314710" + "11444777000161");
  const std::string resumo = TNFSeW_ISSDSF::Assinatura(n, "N");
  EXPECT_EQ(resumo.size(), 40u);
  EXPECT_EQ(resumo, qv::text::Minusculas(resumo));
  if (std::system("command -v openssl >/dev/null 2>&1") == 0)
    EXPECT_EQ(resumo, Sha1PeloOpenssl(texto)) << "SHA-1 of the text's bytes";

  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    std::size_t inicio;
    const char* trecho;
  };
  const Caso casos[] = {
      {"retido: S", [](TNFSe& m) { m.Servico.Valores.IssRetido = stRetencao; }, 39, "S"},
      {"dedução maior: o sinal se perde",
       [](TNFSe& m) {
         m.Servico.Valores.ValorServicos = C("100.00");
         m.Servico.Valores.ValorDeducoes = C("150.00");
       },
       40, "000000000005000"},
      {"inscrição longa: os 11 primeiros", [](TNFSe& m) { m.Prestador.InscricaoMunicipal = "1234567890123"; }, 0,
       "12345678901"},
      {"série de uma letra", [](TNFSe& m) { m.IdentificacaoRps.Serie = "B"; }, 11, "B    "},
      {"tomador por CPF", [](TNFSe& m) { m.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09"; }, 80,
       "00012345678909"},
  };
  for (const Caso& c : casos) {
    TNFSe m;
    Rica(m);
    c.ajuste(m);
    const std::string t = TNFSeW_ISSDSF::TextoAssinatura(m, "N");
    EXPECT_EQ(t.size(), 94u) << c.nome;
    EXPECT_EQ(t.substr(c.inicio, std::string(c.trecho).size()), c.trecho) << c.nome << ": " << t;
  }
  TNFSe sub;
  Rica(sub);
  sub.Servico.Valores.IssRetido = stSubstituicao;
  EXPECT_EQ(TNFSeW_ISSDSF::TextoAssinatura(sub, "N").size(), 93u) << "substitution adds no position 7";
  // A series outside ASCII is digested in Windows-1252, one byte a letter.
  TNFSe acento;
  Rica(acento);
  acento.IdentificacaoRps.Serie = "É";
  if (std::system("command -v openssl >/dev/null 2>&1") == 0)
    EXPECT_EQ(TNFSeW_ISSDSF::Assinatura(acento, "N"),
              Sha1PeloOpenssl(qv::text::Utf8ParaWindows1252(TNFSeW_ISSDSF::TextoAssinatura(acento, "N"))));
}

TEST(IssDsfEscrita, RegrasDoDocumentoEDosTresProvedores) {
  struct Caso {
    const char* nome;
    TnfseProvedor provedor;
    void (*ajuste)(TNFSe&);
    const char* tag;
    const char* esperado;
    const char* alerta;  // a piece of the one alert expected, or nullptr for none
  };
  const Caso casos[] = {
      {"série vazia: NF", proIssDSF, [](TNFSe& n) { n.IdentificacaoRps.Serie.clear(); }, "SerieRPS", "NF", nullptr},
      {"série de prestação vazia: 99", proIssDSF, [](TNFSe& n) { n.SeriePrestacao.clear(); }, "SeriePrestacao", "99",
       nullptr},
      {"cancelado sem motivo", proIssDSF, [](TNFSe& n) { n.Status = srCancelado; }, "SituacaoRPS", "C",
       "MotCancelamento"},
      {"cancelado com motivo", proIssDSF,
       [](TNFSe& n) {
         n.Status = srCancelado;
         n.MotivoCancelamento = "Emitido em duplicidade";
       },
       "MotCancelamento", "Emitido em duplicidade", nullptr},
      {"normal sem motivo: omitido", proIssDSF, nullptr, "MotCancelamento", "(ausente)", nullptr},
      {"retido: R", proIssDSF, [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; }, "TipoRecolhimento", "R",
       nullptr},
      {"substituição: vazio", proIssDSF, [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; },
       "TipoRecolhimento", "", "Nenhum valor informado"},
      {"celular: nove dígitos", proIssDSF, [](TNFSe& n) { n.Tomador.Contato.Telefone = "(11) 98765-4321"; },
       "TelefoneTomador", "987654321", "TelefoneTomador"},
      {"zero à frente", proIssDSF, [](TNFSe& n) { n.Tomador.Contato.Telefone = "011 8765-4321"; }, "DDDTomador", "11",
       nullptr},
      {"sem DDD", proIssDSF, [](TNFSe& n) { n.Tomador.Contato.Telefone = "8765-4321"; }, "DDDTomador", "", nullptr},
      {"sem deduções", proIssDSF, [](TNFSe& n) { n.Servico.Deducao.Clear(); }, "Deducoes", "(ausente)", nullptr},
      {"sem itens", proIssDSF, [](TNFSe& n) { n.Servico.ItemServico.Clear(); }, "Itens", "(ausente)", nullptr},
      {"substituído de dois", proIssDSF, [](TNFSe& n) { n.RpsSubstituido.Numero = "12"; }, "SerieRPSSubstituido",
       "NF", nullptr},
      {"substituído de três: tamanho", proIssDSF, [](TNFSe& n) { n.RpsSubstituido.Numero = "123"; },
       "NumeroRPSSubstituido", "123", "NumeroNFSeSubstituida"},
      {"ISSDSF: estrangeiro escrito", proIssDSF, nullptr, "DocTomadorEstrangeiro", "", nullptr},
      {"ISSDSF: sem código de serviço", proIssDSF, nullptr, "CodigoServico", "(ausente)", nullptr},
      {"CTA: sem estrangeiro", proCTA, nullptr, "DocTomadorEstrangeiro", "(ausente)", nullptr},
      {"CTA: código do serviço", proCTA, nullptr, "CodigoServico", "1401", nullptr},
      {"CTA: três dígitos completados", proCTA, [](TNFSe& n) { n.Servico.ItemListaServico = "7.02"; },
       "CodigoServico", "0702", nullptr},
      {"ISSDSF: razão do cadastro", proIssDSF, [](TNFSe& n) {
         n.PrestadorServico.RazaoSocial.clear();
         n.Prestador.RazaoSocial = "Do Cadastro";
       },
       "RazaoSocialPrestador", "Do Cadastro", nullptr},
      {"Siat: só a do prestador", proSiat, [](TNFSe& n) {
         n.PrestadorServico.RazaoSocial.clear();
         n.Prestador.RazaoSocial = "Do Cadastro";
       },
       "RazaoSocialPrestador", "", "RazaoSocialPrestador"},
      {"Siat: unitário com quatro casas", proSiat, nullptr, "ValorUnitario", "500.1250", nullptr},
      {"descrição do município pelo nome", proIssDSF, [](TNFSe& n) { n.Tomador.Endereco.xMunicipio = "Campinas"; },
       "CidadeTomadorDescricao", "Campinas", nullptr},
  };
  for (const Caso& caso : casos) {
    auto e = EscreverDsf(caso.provedor, caso.ajuste);
    EXPECT_EQ(Entre(e->xml(), caso.tag), caso.esperado) << caso.nome << "\n" << e->xml();
    if (!caso.alerta) {
      EXPECT_TRUE(e->ok) << caso.nome << ": " << Alertas(*e);
      continue;
    }
    EXPECT_FALSE(e->ok) << caso.nome;
    EXPECT_TRUE(Tem(Alertas(*e), caso.alerta)) << caso.nome << ": " << Alertas(*e);
  }
  EXPECT_EQ(Entre(EscreverDsf(proIssDSF)->xml(), "CidadeTomadorDescricao"), Entre(EscreverDsf(proIssDSF)->xml(),
                                                                                 "MunicipioPrestacaoDescricao"));
  // A municipality code that is no integer stops the write, as the layout needs the number.
  for (const char* codigo : {"", "35A"}) {
    Escrita e;
    Rica(*e.nfse);
    e.nfse->Tomador.Endereco.CodigoMunicipio = codigo;
    e.w->SetLayOutXML(loISSDSF);
    e.c().Provedor = proIssDSF;
    EXPECT_THROW(e.Gerar(), dfe::EConversao) << "'" << codigo << "'";
  }
}

}  // namespace classic_issdsf_test
