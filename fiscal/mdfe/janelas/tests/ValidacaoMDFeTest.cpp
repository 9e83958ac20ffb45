// The checks the manifest window runs over its lists before saving, with the user's texts.
#include "fiscal/mdfe/janelas/ValidacaoMDFe.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv::mdfe::teste {
namespace {

// A road manifest of one CT-e ready to save: a principal vehicle, a driver, an endorsed insurance
// and a predominant product with its loading and unloading places.
TListasMDFe Pronto() {
  // The starting point of the list cases below: each takes a new copy and changes what it tests.
  // Emitter type and modal stay at the struct's defaults, which the cases treat as a carrier and a
  // road manifest.
  TListasMDFe t;
  t.ctes = 1;
  t.veiculos = 1;
  t.temPrincipal = true;
  t.motoristas = 1;
  t.seguros = {{1, true}};
  t.tipoCarga = 5;
  t.descricao = "ELETRONICOS";
  // With one CT-e the capacity data are asked for, so changing this to "N" is enough to bring the
  // product warning tested further down.
  t.informaLotacao = "S";
  t.localCarregamento = t.localDescarregamento = true;
  return t;
}

// The whole list of lines is compared, so an extra or misplaced line fails a case just as a wrong
// text does.
TEST(ValidacaoMDFe, EachFailingCheckGivesItsLineAndPage) {
  struct Caso {
    const char* nome;
    std::function<void(TListasMDFe&)> muda;
    std::vector<std::string> linhas;
    const char* pagina;
  };
  // Strings are matched exactly, spelling and punctuation included, so a change to a message in
  // the validator has to be made here too. Two insurances without endorsement still give one line,
  // not one each.
  const std::vector<Caso> casos = {
      {"no vehicle", [](TListasMDFe& t) { t.veiculos = 0; }, {"Favor informar um ou mais veiculos"},
       "Dados Veículo/Motorista"},
      {"no principal vehicle", [](TListasMDFe& t) { t.temPrincipal = false; }, {"Favor informar veículo principal"},
       "Dados Veículo/Motorista"},
      {"no driver", [](TListasMDFe& t) { t.motoristas = 0; }, {"Favor informar o motorista"}, "Dados Veículo/Motorista"},
      {"vehicle row not confirmed", [](TListasMDFe& t) { t.veiculoEditando = true; },
       {"Favor Confirmar lançamento do veículo"}, "Dados Veículo/Motorista"},
      {"driver row not confirmed", [](TListasMDFe& t) { t.motoristaEditando = true; },
       {"Favor Confirmar lançamento do Motorista"}, "Dados Veículo/Motorista"},
      {"only the first vehicle check", [](TListasMDFe& t) {
         // Both the vehicle and the driver are missing, yet one line is expected: the checks of
         // this page stop at the first that fails.
         t.veiculos = 0;
         t.motoristas = 0;
       },
       {"Favor informar um ou mais veiculos"}, "Dados Veículo/Motorista"},
      {"carrier without CT-e", [](TListasMDFe& t) { t.ctes = 0; }, {"Favor realizar lançamento de um CT-e"}, "Documentos"},
      {"CT-e row not confirmed", [](TListasMDFe& t) { t.cteEditando = true; }, {"Favor Confirmar lançamento do CT-e"},
       "Documentos"},
      {"own cargo without NF-e", [](TListasMDFe& t) {
         // Type 1 turns the required document from a CT-e into an NF-e: the empty CT-e list that
         // brought the CT-e text for a carrier now brings the NF-e one.
         t.tipoEmitente = 1;
         t.ctes = 0;
       },
       {"Favor realizar lançamento de um NF-e"}, "Documentos"},
      {"NF-e row not confirmed", [](TListasMDFe& t) {
         // No NF-e count is set here, yet the open row's text is the single line expected, without
         // the one for a missing NF-e.
         t.tipoEmitente = 1;
         t.nfeEditando = true;
       },
       {"Favor Confirmar lançamento da NF-e"}, "Documentos"},
      {"road without insurance", [](TListasMDFe& t) { t.seguros.clear(); },
       {"Favor informar seguradora.Preenchimento obrigatório para o modal rodoviário."}, "Dados Seguro"},
      {"insurance row not confirmed", [](TListasMDFe& t) { t.seguroEditando = true; },
       {"Favor confirmar dados do seguro"}, "Dados Seguro"},
      {"insurance without endorsement", [](TListasMDFe& t) { t.seguros = {{0, false}, {2, false}}; },
       {"Existe(m) seguro(s) no MDF-e sem averbação!);"}, "Dados Seguro"},
      {"two NF-e without product", [](TListasMDFe& t) {
         // With two NF-e the product is required and each missing part has its own line. These
         // come in linhas, not in avisoProduto; with a single NF-e the next test expects no
         // complaint at all.
         t.tipoEmitente = 1;
         t.ctes = 0;
         t.nfes = 2;
         t.tipoCarga = 0;
         t.descricao.clear();
       },
       {"Favor informar o tipo de carga", "Favor informar o produto predominante"}, "Produto Predominante"},
      {"waterway rows not confirmed", [](TListasMDFe& t) {
         // Unlike the vehicle page, this one reports every open list, four flags giving four lines
         // in a fixed order.
         t.modal = 3;
         t.terminaisEditando = t.comboioEditando = t.unidadesCargaEditando = t.unidadesTransporteEditando = true;
       },
       {"Favor Confirmar lançamento das Informações dos terminais", "Favor Confirmar lançamento das Embarcações de Comboio",
        "Favor Confirmar lançamento das Unidades de Garga", "Favor Confirmar lançamento das Unidades de Transporte"},
       "Aquaviário"},
      {"several at once, the last page shown", [](TListasMDFe& t) {
         // Three pages fail, one line each. The lines keep the order vehicle, documents,
         // insurance, while pagina ends as the last failing page, not the first.
         t.motoristas = 0;
         t.ctes = 0;
         t.seguros.clear();
       },
       {"Favor informar o motorista", "Favor realizar lançamento de um CT-e",
        "Favor informar seguradora.Preenchimento obrigatório para o modal rodoviário."},
       "Dados Seguro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new copy for each case, so that one case's change does not reach the next.
    auto t = Pronto();
    c.muda(t);
    const auto v = ValidaListasMDFe(t);
    EXPECT_EQ(v.linhas, c.linhas);
    EXPECT_EQ(v.pagina, c.pagina);
    EXPECT_FALSE(v.Passou());
  }
  // Without this the cases above could fail for a fault in the baseline itself instead of for
  // their own change.
  EXPECT_TRUE(ValidaListasMDFe(Pronto()).Passou());
}

// Details of the product go to avisoProduto and leave linhas empty, so a caller has to look at
// both.
TEST(ValidacaoMDFe, ThePredominantProductsDetailsHaveTheirOwnWarning) {
  const std::string cabeca = "Dados do Produto Predominante. Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r";
  struct Caso {
    const char* nome;
    std::function<void(TListasMDFe&)> muda;
    std::string aviso;
  };
  // The accented word marks the limit in characters: in UTF-8 "ÓLEOS" has five letters but six
  // bytes, so a count of bytes would let it through. "ÓLEOSX", with six letters, is the shortest
  // that passes.
  const std::vector<Caso> casos = {
      {"five characters", [](TListasMDFe& t) { t.descricao = "ÓLEOS"; },
       cabeca + " - Descrição do Produto (Mínimo 6 dígitos). \r\n"},
      {"six characters pass", [](TListasMDFe& t) { t.descricao = "ÓLEOSX"; }, ""},
      {"one CT-e without capacity", [](TListasMDFe& t) { t.informaLotacao = "N"; },
       cabeca + " - Informar Dados MDF-e Lotaçao. \r\n"},
      {"capacity without places", [](TListasMDFe& t) {
         // The capacity answer stays "S", so the places are asked for, and the three missing items
         // come in one warning: cargo type, loading, unloading.
         t.tipoCarga = 0;
         t.localCarregamento = t.localDescarregamento = false;
       },
       cabeca + " - Tipo de Carga. \r\n - Prenchea o Cep ou Latitude e Longitude de Carregamento do MDF-e. \r\n"
                " - Prenchea o Cep ou Latitude e Longitude de Descarregamento do MDF-e. \r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto t = Pronto();
    c.muda(t);
    const auto v = ValidaListasMDFe(t);
    EXPECT_TRUE(v.linhas.empty());
    EXPECT_EQ(v.avisoProduto, c.aviso);
    // The page is checked only when a warning is expected; the passing case says nothing about it.
    if (!c.aviso.empty()) EXPECT_EQ(v.pagina, "Produto Predominante");
  }
  // One NF-e and no product: the manifest simply goes without one.
  auto t = Pronto();
  // The cargo type keeps the baseline's 5, so the empty description alone is enough for the
  // manifest to count as having no product. The flag tells the caller so, since Passou() is true
  // here as it is for a complete manifest.
  t.tipoEmitente = 1;
  t.ctes = 0;
  t.nfes = 1;
  t.descricao.clear();
  const auto v = ValidaListasMDFe(t);
  EXPECT_TRUE(v.Passou());
  EXPECT_TRUE(v.semProdutoPredominante);
}

// Each of the three validators returns one string: empty when all is well, otherwise its own
// title, the common sentence and one line per missing field.
TEST(ValidacaoMDFe, TheFreightPaymentsGroupComponentAndInstalmentHaveTheirChecks) {
  auto cabeca = [](const char* titulo) {
    return std::string(titulo) + ". Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r";
  };
  // Filled by position, so a member added or moved in the struct shifts these values. It is a
  // company (type 0) with its CNPJ, one component and no Pix key.
  const TPagamentoFreteNaTela grupo{"CONTRATANTE SA", 0, "11444777000161", "", "", "", false, "", "", 1};
  struct CasoGrupo {
    const char* nome;
    std::function<void(TPagamentoFreteNaTela&)> muda;
    std::string linhas;
  };
  // The kind of person picks the document asked for: 0 the CNPJ, 1 the CPF, 2 the foreign id. Bank
  // data are asked for once there is a Pix key, so a blank agency passes without one.
  for (const auto& c : std::vector<CasoGrupo>{
           {"complete", [](TPagamentoFreteNaTela&) {}, ""},
           {"no bank data without a Pix key", [](TPagamentoFreteNaTela& p) { p.agencia = "  "; }, ""},
           {"no payer, no CNPJ, no component",
            [](TPagamentoFreteNaTela& p) {
              // A name of one space counts as missing, the same as an empty one.
              p.nome = " ";
              p.cnpj.clear();
              p.componentes = 0;
            },
            " - Responsável pela Forma Pagamento Frete. \r\n - Cnpj do Responsável pela Forma Pagamento Frete. \r\n"
            " - Componente de Pagamento. \r\n"},
           {"a person without CPF, the CNPJ not asked",
            [](TPagamentoFreteNaTela& p) { p.tipoPessoa = 1; },
            " - Cpf do Responsável pela Forma Pagamento Frete. \r\n"},
           {"a foreigner without id", [](TPagamentoFreteNaTela& p) { p.tipoPessoa = 2; },
            " - Id Estrangeiro do Responsável pela Forma Pagamento Frete. \r\n"},
           {"a Pix key alone", [](TPagamentoFreteNaTela& p) { p.pix = "pix@contratante.com.br"; },
            " - Banco. \r\n - Número da Agência. \r\n - Número do CNPJ da Instituição de pagamento Eletrônico. \r\n"},
           {"a Pix key with its bank", [](TPagamentoFreteNaTela& p) {
              // The key brings three demands, bank, agency and the institution's CNPJ, and all
              // three are met here.
              p.pix = "pix@contratante.com.br";
              p.banco = true;
              p.agencia = "1234";
              p.cnpjInstituicao = "11444777000161";
            },
            ""}}) {
    SCOPED_TRACE(c.nome);
    auto p = grupo;
    c.muda(p);
    EXPECT_EQ(ValidaPagamentoFrete(p), c.linhas.empty() ? "" : cabeca("Forma de Pagamento Frete") + c.linhas);
  }
  struct CasoComponente {
    TComponentePagamentoNaTela c;
    std::string linhas;
  };
  // Type 99 needs a description, while type 2 passes without one. Type 0 counts as not chosen, and
  // its empty description adds no line of its own.
  for (const auto& c : std::vector<CasoComponente>{
           {{99, true, "", true}, " - Descrição do Componente. \r\n"},
           {{99, true, "FRETE", true}, ""},
           {{2, true, "", true}, ""},
           {{0, false, "", false}, " - Tipo Componente. \r\n - Valor do Componente. \r\n - Valor do Contrato. \r\n"}}) {
    // These cases have no name, so the expected lines serve as the trace; for a passing case it is
    // blank.
    SCOPED_TRACE(c.linhas);
    EXPECT_EQ(ValidaComponentePagamento(c.c),
              c.linhas.empty() ? "" : cabeca("Componente Forma de Pagamento Frete") + c.linhas);
  }
  struct CasoParcela {
    TParcelaNaTela p;
    std::string linhas;
  };
  // The second figure may be 0 but not negative: 0 passes and -1 brings the due date line. An
  // instalment number of 0 counts as missing.
  for (const auto& c : std::vector<CasoParcela>{
           {{1, 0, true}, ""},
           {{1, -1, true}, " - Vencimento da Parcela. \r\n"},
           {{0, 30, false}, " - Número da Parcela. \r\n - Valor da Parcela. \r\n"}}) {
    SCOPED_TRACE(c.linhas);
    EXPECT_EQ(ValidaParcela(c.p), c.linhas.empty() ? "" : cabeca("Dados do Prazo de Pagamento") + c.linhas);
  }
}

TEST(ValidacaoMDFe, AnInsuranceRowIsCheckedInTheOrderItsSaveAsks) {
  // Emitter responsible, a company, endorsed: each case changes what it says.
  auto pronto = [] {
    // The kind of person and the responsible party keep the struct's defaults, which the cases
    // treat as a company and as a manifest with insurance.
    TDadosSeguroNaTela s;
    // The check digits have to be right. For 114447770001 the weighted sum is 214, remainder 5,
    // giving 6; with that 6 added the sum is 230, remainder 10, giving 1: hence 61. The case
    // ending in 00 keeps the same twelve digits and fails on these two.
    s.cnpjResponsavel = "11444777000161";
    s.seguradora = "SEGURADORA BOA";
    s.cnpjSeguradora = "33164021000100";
    s.apolice = "APOL-77";
    s.averbacoes = 1;
    return s;
  };
  const std::string campos =
      "Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r";
  struct Caso {
    std::function<void(TDadosSeguroNaTela&)> muda;
    std::string aviso;
    std::string editor;
  };
  // Missing fields are gathered into one notice that points to edtNomeSeguradora whichever field
  // is empty, while a wrong CNPJ has its own text and points to its own editor. For type 1 the CPF
  // is required even though the CNPJ is still filled in. In the last case the endorsements are
  // also zero, yet the notice is about the CNPJ, as responsavel 0 lifts the endorsement demand.
  for (const auto& c : std::vector<Caso>{
           {[](auto&) {}, "", ""},
           {[](auto& s) { s.averbacoes = 0; }, "Não é possível gravar seguro sem averbação!", "btnAdicionarAverbSergMdfe"},
           {[](auto& s) { s.tipoPessoa = 1; }, campos + " - Cpf responsável seguro. \r\n", "edtNomeSeguradora"},
           {[](auto& s) { s.cnpjResponsavel.clear(); s.apolice = " "; },
            campos + " - Cnpj responsável seguro. \r\n - Apólice seguradora. \r\n", "edtNomeSeguradora"},
           {[](auto& s) { s.cnpjResponsavel = "11444777000100"; }, "CNPJ do responsavel do seguro inválido!",
            "edtCnpjRespSeguro"},
           {[](auto& s) { s.tipoPessoa = 1; s.cpfResponsavel = "12345678909"; }, "", ""},
           {[](auto& s) { s.cnpjSeguradora = "33164021000101"; }, "Cnpj da seguradora Inválido!", "edtCnpjSeguradora"},
           // Without insurance nothing is asked of it but a valid insurer CNPJ and responsible document.
           {[](auto& s) { s.responsavel = 0; s.averbacoes = 0; s.seguradora.clear(); s.apolice.clear(); }, "", ""},
           {[](auto& s) { s.responsavel = 0; s.averbacoes = 0; s.cnpjSeguradora.clear(); },
            "Cnpj da seguradora Inválido!", "edtCnpjSeguradora"}}) {
    auto s = pronto();
    c.muda(s);
    const auto r = ConfereSeguro(s);
    SCOPED_TRACE(c.aviso);
    EXPECT_EQ(r.aviso, c.aviso);
    // The editor is a null pointer when there is nothing to point to, and a std::string cannot be
    // built from null, so it is turned into an empty string first.
    EXPECT_EQ(r.editor ? std::string(r.editor) : std::string(), c.editor);
  }
  // A lone space counts as no number at all.
  EXPECT_EQ(ConfereAverbacao(" "), "Preencha o número de averbação para continuar!");
  // The layout's nAver (MDF-e 3.00, mdfeTiposBasico): a TString of 1 to 40 characters.
  for (const std::size_t n : {1u, 6u, 39u, 40u}) EXPECT_EQ(ConfereAverbacao(std::string(n, '7')), "") << n;
  // Letters, a hyphen and a slash are accepted, so the number is not limited to digits.
  EXPECT_EQ(ConfereAverbacao("AV-2027/0001"), "");
  // 41 is the first length refused; 40, in the loop above, is the last one accepted.
  EXPECT_EQ(ConfereAverbacao(std::string(41, '7')), "Número de averbação maior que 40 caracteres. Favor verificar!");
}

}  // namespace
}  // namespace qv::mdfe::teste
