// CT-e records filled into the engine's document as the driver sends them: each fixture becomes
// the golden document (signature and times masked), valid against the 4.00 package, and signed so
// that xmlsec1 verifies it. The 4.00 layout has no annulment CT-e, so its filling is checked on the
// document only. The rules that choose groups by the record's values are checked on the
// filled document.
#include "fiscal/cte/envio/PreencheCte.h"
#include "fiscal/cte/envio/PreencheCteOS.h"
#include "fiscal/cte/registro/CteOS.h"

#include "core/base/Erros.h"
#include "datamodel/Mapeamento.h"
#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/ZIRoCTe.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "fiscal/cte/registro/Cte.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace qv::cte::teste {
namespace {

namespace fs = std::filesystem;
using qv::core::TClasseBase;
using qv::data::Variant;
namespace dc = dfeConversao;

const std::map<std::string, std::string, std::less<>> kEmpresa = {
    {"CODMUNICIPIO", "3550308"}, {"CIDADE", "SAO PAULO"},  {"UF", "SP"},           {"IE", "111222333444"},
    {"CNPJ", "11.222.333/0001-81"}, {"RAZAO", "EMPRESA TESTE LTDA"}, {"FANTASIA", "TESTE"},
    {"TELEFONE", "1133334444"},  {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "10"}, {"COMPLEMENTO", ""},
    {"BAIRRO", "CENTRO"},        {"CEP", "01001-000"},   {"TIPOIMPOSTO", "1"},   {"RNTRC", "1234567"}};

TContextoCte Contexto(dc::TpcnTipoEmissao forma = dc::teNormal) {
  TContextoCte ctx;
  ctx.empresa = [](std::string_view c) {
    auto it = kEmpresa.find(c);
    return it == kEmpresa.end() ? std::string() : it->second;
  };
  ctx.formaEmissao = forma;
  ctx.respTec = {"11222333000181", "SUPORTE", "suporte@teste.com.br", "1133334444"};
  // No register behind the tests: an address key names a deleted address.
  ctx.endereco = [](std::int64_t) { return std::unique_ptr<TClasseBase>(); };
  return ctx;
}

std::shared_ptr<TClasseBase> Linha(const char* classe, std::initializer_list<std::pair<const char*, Variant>> campos) {
  auto l = std::make_shared<TClasseBase>(classe);
  for (const auto& [k, v] : campos) l->SetCampo(k, v);
  return l;
}

void Parte(TCte& c, const std::string& s, const char* cnpj, const char* nome, int mun, const char* cidade,
           const char* uf) {
  c.SetCampo("COD" + s, Variant(10));
  c.SetCampo("CNPJ" + s, Variant(cnpj));
  c.SetCampo("RAZAOSOCIAL" + s, Variant(nome));
  c.SetCampo("NOME" + s, Variant(nome));
  c.SetCampo("IEJURIDICA" + s, Variant("110042490114"));
  c.SetCampo("TIPOCONTRIBUINTEJURIDICO" + s, Variant("C"));
  c.SetCampo("ENDERECO" + s, Variant("AV BRASIL"));
  c.SetCampo("NUMEROEND" + s, Variant(100));
  c.SetCampo("BAIRRO" + s, Variant("CENTRO"));
  c.SetCampo("CODMUNICIPIO" + s, Variant(mun));
  c.SetCampo("MUNICIPIO" + s, Variant(cidade));
  c.SetCampo("CEP" + s, Variant("01001-000"));
  c.SetCampo("UF" + s, Variant(uf));
  c.SetCampo("CODPAIS" + s, Variant(1058));
  c.SetCampo("PAIS" + s, Variant("BRASIL"));
}

// A road CT-e from São Paulo to Curitiba of one NF-e, taxed at 12 %.
std::unique_ptr<TCte> Rodoviario() {
  auto c = std::make_unique<TCte>();
  for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMERO", Variant(11)}, {"SERIE", Variant(1)}, {"MODELO", Variant(57)},
           {"CODIGONUMERICOCTE", Variant(40137057)}, {"CFOP", Variant("6.353")},
           {"DATAHORAEMISAO", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 1), qv::data::Time(10, 30, 0)))},
           {"TIPOCTE", Variant(0)}, {"VERSAOPROC", Variant("Quorvane 1.0")}, {"MODAL", Variant(1)},
           {"TIPOSERVICO", Variant(0)}, {"CODMUNINI", Variant(3550308)}, {"NOMEMUNINI", Variant("SAO PAULO")},
           {"UFMUNINI", Variant("SP")}, {"CODMUNFIM", Variant(4106902)}, {"NOMEMUNFIM", Variant("CURITIBA")},
           {"UFMUNFIM", Variant("PR")}, {"TOMADORSERVICO", Variant(0)}, {"TIPODATAPERIODO", Variant(0)},
           {"TIPOHORA", Variant(0)}, {"OBSGERAL", Variant("ENTREGAR NO PORTAO 2")}, {"CODIGOCST", Variant("00")},
           {"VALORTOTAL", Variant(1234.56)}, {"VALORRECEBER", Variant(1234.56)}, {"BCICMS", Variant(1234.56)},
           {"ALIQUOTAICMS", Variant(12.0)}, {"VALORICMS", Variant(148.15)}, {"VALORCARGA", Variant(5000.0)},
           {"VALORAVERBACAO", Variant(5000.0)}, {"PRODUTOPREDOMINANTE", Variant("ELETRONICOS")},
           {"PESOTOTAL", Variant(150.5)}})
    c->SetCampo(k, v);
  Parte(*c, "REMETENTE", "04.252.011/0001-10", "REMETENTE LTDA", 3550308, "SAO PAULO", "SP");
  Parte(*c, "DESTINATARIO", "11.444.777/0001-61", "DESTINATARIO SA", 4106902, "CURITIBA", "PR");
  c->ListDespesaCte.push_back(Linha("TCTeDespesa", {{"NOME", Variant("FRETE PESO")}, {"VALOR", Variant(1000.0)}}));
  c->ListDespesaCte.push_back(Linha("TCTeDespesa", {{"NOME", Variant("PEDAGIO")}, {"VALOR", Variant(234.56)}}));
  c->ListQuantidadeCargaCte.push_back(Linha(
      "TCTeQuantidadeCarga", {{"UNIDADE", Variant(3)}, {"TIPOMEDIDA", Variant("CAIXAS")}, {"QUANTIDADE", Variant(12.0)}}));
  c->ListNfeCte.push_back(
      Linha("TCTeNFe", {{"CHAVENFE", Variant("35240411222333000181550010000000011123456789")}}));
  return c;
}

// The signed document of a record, as the driver makes it.
std::string Gera(const TCte& r, ::cte::TZIRoCTe& comp, dc::TpcnTipoEmissao forma = dc::teNormal) {
  comp.Conhecimentos().Clear();
  auto& d = comp.Conhecimentos().Add();
  PreencheCte(r, d.CTe(), Contexto(forma));
  d.Assinar();
  d.Validar();
  return d.XMLAssinado();
}

std::string Mascara(std::string x) {
  for (const char* tag : {"DigestValue", "SignatureValue", "X509Certificate", "dhEmi", "dhCont"})
    x = std::regex_replace(x, std::regex(std::string("<") + tag + ">[^<]*</" + tag + ">"),
                           std::string("<") + tag + ">*</" + tag + ">");
  return x;
}

class PreencheCteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qv::datamodel::RegistraMapeamento(); }
  void SetUp() override { ::cte::teste::Configurar(comp_); }
  ::cte::TZIRoCTe comp_;
};

TEST_F(PreencheCteTest, RecordsBecomeTheGoldenDocuments) {
  const bool atualiza = std::getenv("QV_ATUALIZA_GOLDEN") != nullptr;
  const std::vector<std::pair<std::string, std::function<std::unique_ptr<TCte>(dc::TpcnTipoEmissao&)>>> casos = {
      {"cte-rodoviario-nfe", [](dc::TpcnTipoEmissao&) { return Rodoviario(); }},
      {"cte-complemento",
       [](dc::TpcnTipoEmissao&) {
         auto c = Rodoviario();
         c->SetCampo("TIPOCTE", Variant(1));
         c->SetCampo("CHAVECTEVINCULADO", Variant("35261111222333000181570010000000101123456780"));
         return c;
       }},
      {"cte-substituto",
       [](dc::TpcnTipoEmissao&) {
         auto c = Rodoviario();
         c->SetCampo("TIPOCTE", Variant(3));
         c->SetCampo("INDALTERATOMADOR", Variant("S"));
         c->ListInfContribuinte.push_back(Linha(
             "TCTeInfoContribuinte",
             {{"CHAVECTESUBSTITUTO", Variant("35261111222333000181570010000000101123456780")},
              {"CHAVENF", Variant("35261104252011000110550010000001231000001230")}}));
         return c;
       }},
      {"cte-aquaviario",
       [](dc::TpcnTipoEmissao&) {
         auto c = Rodoviario();
         c->SetCampo("MODAL", Variant(3));
         c->ListModalAquaviario.emplace();
         c->ListModalAquaviario->push_back(Linha(
             "TCTeAquaviario", {{"VALORBCAFRMM", Variant(1000.0)}, {"VALORAFRMM", Variant(250.0)},
                                {"NAVIO", Variant("NAVIO ESCOLA")}, {"NUMEROVIAGEM", Variant("12")},
                                {"DIRECAO", Variant("S")}, {"IRIN", Variant("PP1234")}, {"TIPONAVEGACAO", Variant(1)}}));
         c->ListModalAquaviariobalsa.emplace();
         c->ListModalAquaviariobalsa->push_back(Linha("TCTeAquaviarioBalsa", {{"BALSA", Variant("BALSA UM")}}));
         c->ListModalAquaviariodetConteiner.emplace();
         c->ListModalAquaviariodetConteinerLacre.emplace();
         for (int i = 1; i <= 2; ++i) {
           c->ListModalAquaviariodetConteiner->push_back(Linha(
               "TCTeAquaviarioContainer",
               {{"IDENTIFICACAOCONTAINER", Variant("MSKU123456" + std::to_string(i))}, {"CONTROLE", Variant(i)}}));
           c->ListModalAquaviariodetConteinerLacre->push_back(Linha(
               "TCTeAquaviarioContainerLacre", {{"LACRE", Variant("LAC" + std::to_string(i))}, {"CONTROLE", Variant(i)}}));
         }
         return c;
       }},
      {"cte-contingencia-svc",
       [](dc::TpcnTipoEmissao& forma) {
         forma = dc::teSVCSP;
         auto c = Rodoviario();
         c->SetCampo("DATAHORACONT",
                     Variant(qv::data::DateTime(qv::data::Date(2026, 12, 1), qv::data::Time(9, 0, 0))));
         c->SetCampo("JUSTCONTIGENCIA", Variant("SERVICO DA SEFAZ DE ORIGEM FORA DO AR"));
         return c;
       }},
  };
  for (const auto& [nome, monta] : casos) {
    SCOPED_TRACE(nome);
    dc::TpcnTipoEmissao forma = dc::teNormal;
    auto r = monta(forma);
    std::string xml;
    try {
      xml = Gera(*r, comp_, forma);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << comp_.Conhecimentos()[0].ErroValidacaoCompleto();
      continue;
    }
    if (::cte::teste::TemXmlsec()) {
      EXPECT_TRUE(::cte::teste::XmlsecVerifica(xml));
    }
    const fs::path arq = fs::path(QV_GOLDEN) / (nome + ".xml");
    if (atualiza) std::ofstream(arq, std::ios::binary) << Mascara(xml);
    EXPECT_EQ(Mascara(xml), qv::text::LeArquivo(arq.string()).value_or(""));
  }
}

// The groups the record's values choose, on the filled document.
TEST_F(PreencheCteTest, TheRecordsValuesChooseTheGroups) {
  auto preenche = [](const TCte& r) {
    auto d = std::make_unique<::cte::TCTe>();
    PreencheCte(r, *d, Contexto());
    return d;
  };
  {  // CST 40, 41, 51 keep the record's CST; 80 and 81 go to the other state's group; 30 sets none.
    const std::pair<const char*, dc::TpcnCSTIcms> cst[] = {
        {"40", dc::cst40}, {"41", dc::cst41}, {"51", dc::cst51}, {"80", dc::cstICMSOutraUF}, {"81", dc::cstICMSOutraUF},
        {"30", dc::cst00}};
    for (const auto& [codigo, situacao] : cst) {
      auto r = Rodoviario();
      r->SetCampo("CODIGOCST", Variant(codigo));
      EXPECT_EQ(preenche(*r)->imp.ICMS.SituTrib, situacao) << codigo;
    }
  }
  {  // Halves go to the even cent.
    auto r = Rodoviario();
    r->SetCampo("BCICMS", Variant("0.125"));
    EXPECT_EQ(preenche(*r)->imp.ICMS.ICMS00.vBC, qv::data::Currency::FromDouble(0.12));
    r->SetCampo("BCICMS", Variant("0.375"));
    EXPECT_EQ(preenche(*r)->imp.ICMS.ICMS00.vBC, qv::data::Currency::FromDouble(0.38));
  }
  {  // A complement has no documents nor modal; an annulment no cargo nor modal.
    auto r = Rodoviario();
    r->SetCampo("TIPOCTE", Variant(1));
    auto d = preenche(*r);
    EXPECT_EQ(d->infCTeNorm.infDoc.infNFe.Count(), 0);
    EXPECT_TRUE(d->infCTeNorm.rodo.RNTRC.empty());
    r->SetCampo("TIPOCTE", Variant(2));
    d = preenche(*r);
    EXPECT_EQ(d->infCTeNorm.infDoc.infNFe.Count(), 1);
    EXPECT_EQ(d->infCTeNorm.infCarga.infQ.Count(), 0);
    EXPECT_EQ(d->ide.natOp, "ANULAÇÃO DE PRESTAÇÃO DE SERVIÇO");
  }
  {  // The taker's IE indicator follows the taker's contributor letter; a recipient's IE needs "C".
    auto r = Rodoviario();
    r->SetCampo("TIPOCONTRIBUINTEJURIDICOREMETENTE", Variant("N"));
    r->SetCampo("TIPOCONTRIBUINTEJURIDICODESTINATARIO", Variant("N"));
    auto d = preenche(*r);
    EXPECT_EQ(d->rem.IE, "110042490114");
    EXPECT_EQ(d->ide.indIEToma, dc::inNaoContribuinte);
    EXPECT_EQ(d->dest.IE, "ISENTO");
  }
  {  // Taker "others" without a person: an empty group and no indicator set.
    auto r = Rodoviario();
    r->SetCampo("TOMADORSERVICO", Variant(4));
    auto d = preenche(*r);
    EXPECT_EQ(d->ide.toma03.Toma, ::cte::tmOutros);
    EXPECT_TRUE(d->toma.CNPJCPF.empty());
  }
  {  // An address key that names no address leaves the party without one.
    auto r = Rodoviario();
    r->SetCampo("CODENDERECOREMETENTE", Variant(99));
    EXPECT_TRUE(preenche(*r)->rem.enderReme.xLgr.empty());
  }
  {  // The cargo's value must be a number.
    auto r = Rodoviario();
    r->SetCampo("VALORCARGA", Variant(""));
    EXPECT_THROW(preenche(*r), qv::core::AppError);
  }
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// A passenger CT-e OS of a chartered trip: the taker, the vehicle found by its key in the register
// (its plate without mask), the route states; valid against the 4.00 package, signed and golden.
TEST_F(PreencheCteTest, APassengerCteOSBecomesItsGoldenDocument) {
  TCTeOS r;
  for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMERO", Variant(7)}, {"SERIE", Variant("1")}, {"MODELO", Variant(67)},
           {"CODIGONUMERICOCTE", Variant(40137057)}, {"CFOP", Variant("6.357")},
           {"DATAHORAEMISAO", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 1), qv::data::Time(10, 30, 0)))},
           {"TIPOCTE", Variant(0)}, {"TIPOSERVICO", Variant(0)}, {"CODMUNINI", Variant(3550308)},
           {"CODMUNFIM", Variant(4106902)}, {"CODTOMADOR", Variant(5)}, {"CST", Variant(1)},
           {"CODIGOCST", Variant("00")}, {"VALORTOTAL", Variant(3000.0)}, {"VALORRECEBER", Variant(3000.0)},
           {"BCICMS", Variant(3000.0)}, {"ALIQUOTAICMS", Variant(12.0)}, {"VALORICMS", Variant(360.0)},
           {"VALORINSS", Variant(20.0)}, {"RESPONSAVELSEGURO", Variant(0)}, {"SEGURADORA", Variant("SEGURADORA SA")},
           {"NUMAPOLICE", Variant("123456")}, {"SERVICO", Variant("TRANSPORTE DE PASSAGEIROS")},
           {"QUANTIDADE", Variant(40.0)}, {"CODVEICULO", Variant(9)}, {"TIPOFRETAMENTO", Variant(1)},
           {"DATAHORAVIAGEM", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 2), qv::data::Time(8, 0, 0)))},
           {"VALORIMPOSTOFEDERAL", Variant(12.5)}})
    r.SetCampo(k, v);
  r.ListValores.push_back(Linha("TCTeOSValores", {{"NOME", Variant("PASSAGENS")}, {"VALOR", Variant(3000.0)}}));
  r.ListPercurso.push_back(Linha("TCteOSPercurso", {{"UF", Variant("PR")}}));
  TContextoCteOS ctx;
  static_cast<TContextoCte&>(ctx) = Contexto();
  ctx.empresa = [](std::string_view c) {
    if (c == "TAF") return std::string("123456789012");
    auto it = kEmpresa.find(c);
    return it == kEmpresa.end() ? std::string() : it->second;
  };
  ctx.versaoPrograma = "Quorvane 1.0";
  ctx.registro = [](std::string_view classe, std::int64_t codigo) -> std::unique_ptr<TClasseBase> {
    auto o = std::make_unique<TClasseBase>(std::string(classe));
    if (classe == "TMunicipio") {
      o->SetCampo("CODIGO", Variant(codigo));
      o->SetCampo("NOME", Variant(codigo == 3550308 ? "SAO PAULO" : "CURITIBA"));
      o->SetCampo("UF", Variant(codigo == 3550308 ? "SP" : "PR"));
    } else if (classe == "TVeiculo" && codigo == 9) {
      o->SetCampo("PLACA", Variant("ABC-1D23"));
      o->SetCampo("UF", Variant("SP"));
    } else if (classe == "TPessoa" && codigo == 5) {
      for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
               {"TIPOPESSOA", Variant("J")}, {"NOME", Variant("TOMADOR DE SERVICOS LTDA")},
               {"CNPJ", Variant("04252011000110")}, {"TIPOCONTRIBUENTE", Variant("C")},
               {"IEJURIDICA", Variant("110042490114")}, {"LOGRADOURO", Variant("AV BRASIL")},
               {"NUMERO", Variant("100")}, {"BAIRRO", Variant("CENTRO")}, {"CODMUNICIPIO", Variant(3550308)},
               {"MUNICIPIO", Variant("SAO PAULO")}, {"CEP", Variant("01001-000")}, {"UF", Variant("SP")}})
        o->SetCampo(k, v);
    } else {
      return nullptr;
    }
    return o;
  };
  ::cte::TZIRoCTe comp;
  ::cte::teste::Configurar(comp, ::cte::moCTeOS);
  auto& d = comp.Conhecimentos().Add();
  PreencheCteOS(r, d.CTe(), ctx);
  EXPECT_EQ(d.CTe().infCTeNorm.rodoOS.veic.placa, "ABC1D23");
  EXPECT_NE(d.CTe().Compl.xObs.find("Valor Imposto Federal: R$ 12,50"), std::string::npos) << d.CTe().Compl.xObs;
  std::string xml;
  try {
    d.Assinar();
    d.Validar();
    xml = d.XMLAssinado();
  } catch (const std::exception& e) {
    FAIL() << e.what() << "\n" << d.ErroValidacaoCompleto();
  }
  if (::cte::teste::TemXmlsec()) {
    EXPECT_TRUE(::cte::teste::XmlsecVerifica(xml));
  }
  const fs::path arq = fs::path(QV_GOLDEN) / "cteos-passageiros.xml";
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arq, std::ios::binary) << Mascara(xml);
  EXPECT_EQ(Mascara(xml), qv::text::LeArquivo(arq.string()).value_or(""));
}

}  // namespace
}  // namespace qv::cte::teste
