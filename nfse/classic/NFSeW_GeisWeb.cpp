/*
 * Writes the "Rps" document of one RPS from small constant tables, one for each run of fields
 * between two group tags. GerarXml resets the shared Gerador, opens the root with its namespace
 * and alternates group tags with tables, so its call order is the layout of the document. The
 * element prefix is state of Gerador too: it starts as Prefixo4 and becomes Prefixo3 from the
 * first service group on. Most texts are copied as the note holds them, without removing
 * punctuation.
 */
#include "nfse/classic/NFSeW_GeisWeb.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;

#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// The number goes through an integer, so leading zeros are lost: "000123" is written as 123.
const LinhaCampo kIdentificacaoGeis[] = {
    {tcInt, "", "NumeroRps", 1, 8, 1, V(leitura::InteiroOuZero(n.IdentificacaoRps.Numero)), ""},
};
// The date is formatted here and passed as text, day first: 5 March 2024 gives "05/03/2024",
// exactly the ten characters allowed.
const LinhaCampo kEmissaoGeis[] = {
    {tcStr, "", "DataEmissao", 1, 10, 1, V(dfe::FormatDateTime("dd/mm/yyyy", n.DataEmissao)), ""},
};
const LinhaCampo kValoresGeis[] = {
    {tcDe2, "", "ValorServicos", 1, 13, 1, VAL(ValorServicos), ""},
    {tcDe2, "", "BaseCalculo", 1, 13, 1, VAL(BaseCalculo), ""},
    {tcDe2, "", "Aliquota", 1, 13, 1, VAL(Aliquota), ""},
};
// TipoLancamento is "P" for every RPS. MunicipioPrestacaoServico receives the municipality's code,
// not its name, although the row has room for 100 characters.
const LinhaCampo kServicoGeis[] = {
    {tcStr, "", "CodigoServico", 1, 4, 1, V(n.Servico.ItemListaServico), ""},
    {tcStr, "", "TipoLancamento", 1, 1, 1, V(std::string("P")), ""},
    {tcStr, "", "Discriminacao", 1, 1500, 1, V(n.Servico.Discriminacao), ""},
    {tcStr, "", "MunicipioPrestacaoServico", 1, 100, 1, V(n.Servico.CodigoMunicipio), ""},
};
// CnpjCpf is not cut to its digits: a punctuated CNPJ has 18 characters and exceeds the 14
// declared, so the note should hold the bare number. Regime is the constant 6.
const LinhaCampo kIdentificacaoPrestadorGeis[] = {
    {tcStr, "", "CnpjCpf", 1, 14, 1, V(n.PrestadorServico.IdentificacaoPrestador.Cnpj), ""},
    {tcStr, "", "InscricaoMunicipal", 1, 16, 1, V(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal), ""},
    {tcInt, "", "Regime", 1, 1, 1, V(6), ""},
};
const LinhaCampo kIdentificacaoTomadorGeis[] = {
    {tcStr, "", "CnpjCpf", 1, 14, 1, V(n.Tomador.IdentificacaoTomador.CpfCnpj), ""},
};
const LinhaCampo kRazaoTomadorGeis[] = {
    {tcStr, "", "RazaoSocial", 1, 100, 1, V(n.Tomador.RazaoSocial), ""},
};
// As with the place of service, Cidade is filled with the municipality's code.
const LinhaCampo kEnderecoTomadorGeis[] = {
    {tcStr, "", "Rua", 1, 60, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "Numero", 1, 10, 1, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "", "Bairro", 1, 50, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "Cidade", 1, 40, 1, V(n.Tomador.Endereco.CodigoMunicipio), ""},
    {tcStr, "", "Estado", 1, 2, 1, V(n.Tomador.Endereco.UF), ""},
    {tcStr, "", "Cep", 1, 11, 1, V(n.Tomador.Endereco.CEP), ""},
};
// The issuing body is described by the place of service: the same municipality code that goes into
// "Servico", with the state of UFPrestacao.
const LinhaCampo kOrgaoGeradorGeis[] = {
    {tcStr, "", "CodigoMunicipio", 1, 10, 1, V(n.Servico.CodigoMunicipio), ""},
    {tcStr, "", "Uf", 1, 2, 1, V(n.Servico.UFPrestacao), ""},
};
const LinhaCampo kOutrosImpostosGeis[] = {
    {tcDe2, "", "Pis", 1, 13, 1, VAL(ValorPis), ""},
    {tcDe2, "", "Cofins", 1, 13, 1, VAL(ValorCofins), ""},
    {tcDe2, "", "Csll", 1, 13, 1, VAL(ValorCsll), ""},
    {tcDe2, "", "Irrf", 1, 13, 1, VAL(ValorIr), ""},
    {tcDe2, "", "Inss", 1, 13, 1, VAL(ValorInss), ""},
};

#undef VAL
#undef V

}  // namespace

bool TNFSeW_GeisWeb::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Opcoes.DecimalChar = '.';
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  Gerador.Prefixo = Prefixo4;

  const ProvedorTracos& t = TracosDoProvedor();
  // Every group from "Servico" on switches the prefix to the one of the content, for good: the closing
  // tags of "Servico" and "Rps" carry it too.
  const auto abrir = [&](const char* grupo) {
    // The tag is opened before the switch, so "Servico" is the last one opened under Prefixo4.
    // Later calls set the prefix to the value it already has.
    Gerador.wGrupo(grupo);
    Gerador.Prefixo = Prefixo3;
  };
  // A span accepts tables of different lengths, so one lambda serves all of them.
  const auto escrever = [&](std::span<const LinhaCampo> linhas) { EscreverLinhas(Gerador, linhas, *NFSe, t); };
  // The namespace travels inside the group name given to wGrupo; the closing call uses the bare
  // "/Rps".
  Gerador.wGrupo(std::string("Rps xmlns=\"") + kNamespaceGeisWeb + "\"");
  Gerador.wGrupo("IdentificacaoRps");
  escrever(kIdentificacaoGeis);
  Gerador.wGrupo("/IdentificacaoRps");
  escrever(kEmissaoGeis);
  abrir("Servico");
  abrir("Valores");
  escrever(kValoresGeis);
  Gerador.wGrupo("/Valores");
  escrever(kServicoGeis);
  Gerador.wGrupo("/Servico");
  abrir("PrestadorServico");
  abrir("IdentificacaoPrestador");
  escrever(kIdentificacaoPrestadorGeis);
  Gerador.wGrupo("/IdentificacaoPrestador");
  Gerador.wGrupo("/PrestadorServico");
  abrir("TomadorServico");
  abrir("IdentificacaoTomador");
  escrever(kIdentificacaoTomadorGeis);
  Gerador.wGrupo("/IdentificacaoTomador");
  // The name follows the closed identification group and precedes the address, hence a table with
  // a single row.
  escrever(kRazaoTomadorGeis);
  abrir("Endereco");
  escrever(kEnderecoTomadorGeis);
  Gerador.wGrupo("/Endereco");
  Gerador.wGrupo("/TomadorServico");
  abrir("OrgaoGerador");
  escrever(kOrgaoGeradorGeis);
  Gerador.wGrupo("/OrgaoGerador");
  abrir("OutrosImpostos");
  escrever(kOutrosImpostosGeis);
  Gerador.wGrupo("/OutrosImpostos");
  Gerador.wGrupo("/Rps");
  return ConcluirDocumento();
}

}  // namespace nfse::classic
