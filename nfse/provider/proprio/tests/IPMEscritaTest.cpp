// IPM's own note document: a common note written whole (and valid against the layout's schema, read by the
// engine's validator and by xmllint), and the cases where the layout marks a test submission, drops the RPS
// group, names the taker's kind, takes the note's rate, or warns.
#include "nfse/provider/proprio/NFSeW_IPM.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "platform/text/Texto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace nfse::provider;
using qv::data::Currency;
using ::TSSLXmlSignLib;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// Checks the IPM document straight from the writer, with no service involved. NotaIPM supplies a
// full note paid in one instalment; Ambiente prepares a provider with the IPM codes, runs the
// writer class of the asked version and returns the XML together with its warnings. One test fixes
// the entire text for that note, the other walks a table whose rows alter the note, the version,
// the environment or the parameters and look for fragments. Documents from both tests go through
// Valida, so a fragment match alone is not enough.
TNFSe NotaIPM() {
  TNFSe n;
  // Number and series make the identifier, here nfse_15.1. The number is also what decides on the
  // RPS group: 15 keeps it, while A1 in a later case drops it.
  n.IdentificacaoRps.Numero = "15";
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissaoRps = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 15);
  n.Competencia = dfe::EncodeDate(2026, 1, 5);
  n.OutrasInformacoes = "Pedido 7 & 8";
  auto& v = n.Servico.Valores;
  v.ValorServicos = Currency::FromInt(1500);
  v.Aliquota = 2;
  n.Servico.Discriminacao = "Manutenção";
  // Punctuation is stripped on writing, giving 11222333000181; the taker's CPF and CEP are treated
  // alike.
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  // The document does not carry this code but 8105, the layout's own number for the city, in the
  // issuer, the taker and the item.
  n.Prestador.Endereco.CodigoMunicipio = "4205407";
  auto& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  t.IdentificacaoTomador.Tipo = tpPF;
  t.RazaoSocial = "Ana Souza";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "4205407";
  t.Endereco.CEP = "88000-000";
  // The item has neither description nor rate of its own, so the document shows the note's
  // Discriminacao and its rate of 2, written with four decimals as 2,0000.
  auto& i = n.Servico.ItemServico.New();
  i.TribMunPrestador = snSim;
  i.CodMunPrestacao = "4205407";
  i.ItemListaServico = "14.01";
  i.SituacaoTributaria = 0;
  n.CondicaoPagamento.Condicao = cpAPrazo;
  // The count matters as well as the list: with 0 here the instalment below is left out of the
  // document.
  n.CondicaoPagamento.QtdParcela = 1;
  auto& p = n.CondicaoPagamento.Parcelas.New();
  p.Parcela = "1";
  p.Valor = Currency::FromInt(1500);
  p.DataVencimento = dfe::EncodeDate(2026, 2, 5);
  return n;
}

// prov points at the provider chosen by comp, so it is valid just as long as comp lives. The
// signing library is set first, and the IPM codes go in after the selection because they are
// applied to that provider.
struct Ambiente {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Ambiente() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
    AplicarCodigosIPM(*prov);
  }
  struct Resultado {
    std::string xml;
    std::vector<std::string> alertas;
    // Joins the warnings one per line, so a substring search covers the whole list and a failure
    // prints it.
    std::string Alertas() const {
      std::string r;
      for (const auto& a : alertas) r += a + "\n";
      return r;
    }
  };
  Resultado Escrever(TNFSe& n, TVersaoNFSe versao = ve100, bool teste = false) {
    // 1.01 has its own writer class; other versions get the base one. Version and environment are
    // set before GerarXml, which builds the document from them.
    std::unique_ptr<TNFSeW_IPM> w = versao == ve101 ? std::make_unique<TNFSeW_IPM101>(*prov, n)
                                                    : std::make_unique<TNFSeW_IPM>(*prov, n);
    w->VersaoNFSe = versao;
    if (teste) w->Ambiente = XmlBase::TTipoAmbiente::taHomologacao;
    w->GerarXml();
    // Line ends after the root are trimmed, since the whole-note test compares the text exactly.
    std::string xml = w->Document().Xml();
    while (!xml.empty() && (xml.back() == '\n' || xml.back() == '\r')) xml.pop_back();
    return {xml, w->ListaDeAlertas};
  }
};

const std::string kEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/IPM/nfse.xsd";

// The engine's validator and xmllint must both take the document: neither the writer nor the schema agrees
// with itself alone.
void Valida(Ambiente& a, const std::string& xml, const std::string& nome) {
  // Both checks are EXPECT, so a refusal by the first still lets xmllint give its verdict.
  std::string msg;
  EXPECT_TRUE(a.comp.SSL().Validar(xml, kEsquema, msg)) << nome << ": " << msg << "\n" << xml;
  fs::create_directories(QV_PROPRIO_TMP);
  std::string arquivo = nome;
  // The name goes into a shell command without quotes, so spaces become hyphens: "sem grupo rps"
  // gives ipm-sem-grupo-rps.xml.
  for (char& ch : arquivo)
    if (ch == ' ') ch = '-';
  const std::string arq = std::string(QV_PROPRIO_TMP) + "/ipm-" + arquivo + ".xml";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before xmllint opens it.
  std::ofstream(arq, std::ios::binary) << xml;
  // Zero means the document was accepted. A machine without xmllint fails here too, and as the
  // output is discarded the message shows just the case and the XML.
  EXPECT_EQ(std::system(("xmllint --noout --schema " + kEsquema + " " + arq + " >/dev/null 2>&1").c_str()), 0)
      << nome << "\n" << xml;
}

TEST(EscritorIPM, CommonNoteWrittenWhole) {
  Ambiente a;
  TNFSe n = NotaIPM();
  const auto r = a.Escrever(n);
  // The comparison is whole, so order counts as much as content. Amounts have two decimals and a
  // comma, the zero income tax is written as 0,00, and the taker's blank fields appear as empty
  // elements instead of being skipped.
  EXPECT_EQ(r.xml,
            "<nfse><identificador>nfse_15.1</identificador>"
            "<rps><nro_recibo_provisorio>15</nro_recibo_provisorio><serie_recibo_provisorio>1</serie_recibo_provisorio>"
            "<data_emissao_recibo_provisorio>05/01/2026</data_emissao_recibo_provisorio>"
            "<hora_emissao_recibo_provisorio>10:30:15</hora_emissao_recibo_provisorio></rps>"
            "<nf><data_fato_gerador>05/01/2026</data_fato_gerador><valor_total>1500,00</valor_total>"
            "<valor_ir>0,00</valor_ir><observacao>Pedido 7 &amp; 8</observacao></nf>"
            "<prestador><cpfcnpj>11222333000181</cpfcnpj><cidade>8105</cidade></prestador>"
            "<tomador><tipo>F</tipo><cpfcnpj>11144477735</cpfcnpj><ie></ie><nome_razao_social>Ana Souza</nome_razao_social>"
            "<sobrenome_nome_fantasia></sobrenome_nome_fantasia><logradouro>Rua A</logradouro><email></email>"
            "<numero_residencia>10</numero_residencia><complemento></complemento><ponto_referencia></ponto_referencia>"
            "<bairro>Centro</bairro><cidade>8105</cidade><cep>88000000</cep><ddd_fone_comercial></ddd_fone_comercial>"
            "<fone_comercial></fone_comercial><ddd_fone_residencial></ddd_fone_residencial>"
            "<fone_residencial></fone_residencial><ddd_fax></ddd_fax><fone_fax></fone_fax></tomador>"
            "<itens><lista><tributa_municipio_prestador>1</tributa_municipio_prestador>"
            "<codigo_local_prestacao_servico>8105</codigo_local_prestacao_servico>"
            "<unidade_codigo>1</unidade_codigo>"
            "<codigo_item_lista_servico>1401</codigo_item_lista_servico><descritivo>Manutencao</descritivo>"
            "<aliquota_item_lista_servico>2,0000</aliquota_item_lista_servico>"
            "<situacao_tributaria>0</situacao_tributaria></lista></itens>"
            "<forma_pagamento><tipo_pagamento>2</tipo_pagamento><parcelas><parcela><numero>1</numero>"
            "<valor>1500,00</valor><data_vencimento>05/02/2026</data_vencimento></parcela></parcelas>"
            "</forma_pagamento></nfse>");
  // Accents go as the engine's writers send them everywhere; the elements that are always empty each warn; the inscription (minimum 0) does not.
  const std::string alertas = r.Alertas();
  for (const char* tag : {"ponto_referencia", "ddd_fone_residencial", "fone_residencial", "ddd_fax", "fone_fax"})
    EXPECT_THAT(alertas, HasSubstr(std::string(tag) + "() - Nenhum valor informado")) << tag;
  EXPECT_THAT(alertas, Not(HasSubstr("/ie(")));
  Valida(a, r.xml, "comum");
  // The schema is no rubber stamp: a point decimal or a misplaced group is refused.
  std::string msg;
  // Each pair is a text and its replacement. The first changes both places where 1500,00 occurs,
  // the total and the instalment.
  for (auto [de, para] : {std::pair<std::string, std::string>{"1500,00", "1500.00"}, {"<nf>", "<nfx>"}}) {
    std::string errado = r.xml;
    qv::text::TrocaTodos(errado, de, para);
    // The closing tag is renamed too, so the document stays well formed and the refusal comes from
    // the schema, not from the parser.
    if (para == "<nfx>") qv::text::TrocaTodos(errado, "</nf>", "</nfx>");
    EXPECT_FALSE(a.comp.SSL().Validar(errado, kEsquema, msg)) << para;
  }
}

TEST(EscritorIPM, CasesOfTheLayout) {
  struct Caso {
    const char* nome;
    TVersaoNFSe versao;
    bool teste;
    const char* params;
    // May be empty, and then the note of NotaIPM is used as it is.
    std::function<void(TNFSe&)> nota;
    std::vector<const char*> contem, naoContem;
    // Null means the row expects no particular warning.
    const char* alerta = nullptr;
  };
  // Parameters such as NaoGerarGrupoRps work with an empty value after the colon. In the row with
  // 14 digits the note still says tpPF, yet J is expected: the length of the document number
  // outweighs the declared kind. In the row of the withheld tax, situation 3 brings valor_issrf
  // even when its value is zero.
  const Caso casos[] = {
      {"homologacao", ve100, true, "", {}, {"<nfse><identificador>nfseh_15.1</identificador><nfse_teste>1</nfse_teste><rps>"}},
      {"sem grupo rps", ve100, true, "NaoGerarGrupoRps:", {}, {"<nfse><nfse_teste>1</nfse_teste><nf>"},
       {"<identificador>", "<rps>"}},
      {"versao 1.01 com Id", ve101, false, "", {}, {"<nfse Id=\"15\">"}, {"codigo_atividade"}},
      {"versao 1.01 com atividade", ve101, false, "GerarTag:codigo_atividade",
       [](TNFSe& n) { n.Servico.ItemServico[0].CodigoCnae = "6201-5/01"; },
       {"<codigo_atividade>6201501</codigo_atividade>"}},
      {"rps nao numerico", ve100, false, "", [](TNFSe& n) { n.IdentificacaoRps.Numero = "A1"; },
       {"<identificador>nfse_A1.1</identificador><nf>"}, {"<rps>"}},
      {"tomador estrangeiro", ve100, false, "",
       [](TNFSe& n) {
         // The spaces are trimmed, giving P123. The CPF from NotaIPM is still in the note, and the
         // case checks that the foreign document displaces it.
         n.Tomador.IdentificacaoTomador.DocEstrangeiro = " P123 ";
         n.Tomador.Endereco.UF = "EX";
         n.Tomador.Endereco.xPais = "Argentina";
       },
       {"<tomador><tipo>E</tipo><identificador>P123</identificador><estado>EX</estado><pais>Argentina</pais>"
        "<nome_razao_social>"},
       {"<cpfcnpj>11144477735", "<ie>"}},
      {"pessoa com 14 digitos", ve100, false, "",
       [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161"; }, {"<tomador><tipo>J</tipo>"}},
      {"aliquota do item", ve100, false, "", [](TNFSe& n) { n.Servico.ItemServico[0].Aliquota = 3.5; },
       {"<aliquota_item_lista_servico>3,5000</aliquota_item_lista_servico>"}},
      {"retido sem valor", ve100, false, "", [](TNFSe& n) { n.Servico.ItemServico[0].SituacaoTributaria = 3; },
       {"<situacao_tributaria>3</situacao_tributaria><valor_issrf>0,00</valor_issrf>"}},
      {"cancelada", ve100, false, "",
       [](TNFSe& n) {
         // A cancelled note opens its nf group with number and situation C, and the payment group
         // disappears although the note still has its instalment.
         n.SituacaoNfse = snCancelado;
         n.Numero = "321";
       },
       {"<nf><numero>321</numero><situacao>C</situacao><data_fato_gerador>"}, {"<forma_pagamento>"}},
      {"parcelas pela quantidade", ve100, false, "", [](TNFSe& n) { n.CondicaoPagamento.QtdParcela = 0; },
       {"<forma_pagamento><tipo_pagamento>2</tipo_pagamento></forma_pagamento>"}, {"<parcelas>"}},
      {"onze itens", ve100, false, "",
       [](TNFSe& n) {
         // Ten copies plus the original make eleven, one over the limit of 10. The warning does
         // not stop the writing, and the document still goes through Valida below.
         for (int k = 0; k < 10; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
       },
       {}, {}, "lista() - Número de ocorrências maior que o máximo permitido - Máximo 10"},
      {"campos livres", ve100, false, "",
       [](TNFSe& n) {
         // The angle brackets must come out escaped, and the group belongs just before the
         // payment.
         auto& g = n.Genericos.New();
         g.Titulo = "Obra";
         g.Descricao = "Bloco <B>";
       },
       {"<genericos><linha><titulo>Obra</titulo><descricao>Bloco &lt;B&gt;</descricao></linha></genericos>"
        "<forma_pagamento>"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new environment for each row keeps the parameters of one case out of the next.
    Ambiente a;
    a.prov->ConfigGeral().Params().SetAsString(c.params);
    TNFSe n = NotaIPM();
    if (c.nota) c.nota(n);
    const auto r = a.Escrever(n, c.versao, c.teste);
    for (const char* t : c.contem) EXPECT_THAT(r.xml, HasSubstr(t));
    for (const char* t : c.naoContem) EXPECT_THAT(r.xml, Not(HasSubstr(t)));
    if (c.alerta) {
      EXPECT_THAT(r.Alertas(), HasSubstr(c.alerta));
    }
    // 1.01 carries the RPS number as the Id attribute of the root, so the bare root tag is
    // required of the other version alone.
    if (c.versao != ve101) {
      EXPECT_THAT(r.xml, HasSubstr("<nfse>"));
    }
    Valida(a, r.xml, c.nome);
  }
}

}  // namespace
