#include "nfse/classic/NFSeW_AssessorPublico.h"

#include "engines/core/DFeDateTime.h"

#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;

// The service is rendered "D"entro when its municipality is the one the tax is due to, "F"ora otherwise.
bool ForaDoMunicipio(const TNFSe& n) {
  return n.Servico.CodigoMunicipio != std::to_string(n.Servico.MunicipioIncidencia);
}
std::int16_t SeFora(const T&, const TNFSe& n) { return ForaDoMunicipio(n) ? 1 : -1; }

template <Currency TValores::*campo>
std::int16_t SeRetido(const T&, const TNFSe& n) {
  return n.Servico.Valores.*campo > 0 ? 1 : -1;
}

#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)
#define S(texto) V(std::string(texto))

// Each field's size as the layout gives it, the sizes the provider engine writes it with too.
const LinhaCampo kNota[] = {
    {tcStr, "", "LOTE", 1, 15, 1, V(n.NumeroLote), ""},
    {tcStr, "", "SEQUENCIA", 1, 15, 1, V(n.IdentificacaoRps.Numero), ""},
    {tcStr, "", "DATAEMISSAO", 1, 10, 1, V(dfe::FormatDateTime("dd/mm/yyyy", n.DataEmissao)), ""},
    {tcHor, "", "HORAEMISSAO", 1, 10, 1, V(n.DataEmissao), ""},
    {tcStr, "", "LOCAL", 1, 1, 1, S(ForaDoMunicipio(n) ? "F" : "D"), ""},
    {tcStr, "", "UFFORA", 1, 2, 1, V(n.Servico.UFPrestacao), "", SeFora},
    {tcStr, "", "MUNICIPIOFORA", 1, 7, 1, V(std::to_string(n.Servico.MunicipioIncidencia)), "", SeFora},
    {tcStr, "", "SITUACAO", 1, 4, 1, V(n.Situacao), ""},
    {tcStr, "", "RETIDO", 1, 1, 1, S(n.Servico.Valores.IssRetido == stRetencao ? "S" : "N"), ""},
    {tcStr, "", "ATIVIDADE", 1, 10, 1, V(n.Servico.ItemListaServico), ""},
    {tcDe2, "", "ALIQUOTAAPLICADA", 1, 5, 1, VAL(Aliquota), ""},
    {tcDe2, "", "DEDUCAO", 1, 15, 1, VAL(ValorDeducoes), ""},
    {tcDe2, "", "IMPOSTO", 1, 15, 1, VAL(valorOutrasRetencoes), ""},
    {tcDe2, "", "RETENCAO", 1, 15, 1, VAL(ValorIssRetido), ""},
    {tcStr, "", "OBSERVACAO", 1, 1000, 1, V(n.Servico.Discriminacao), ""},
    {tcStr, "", "CPFCNPJ", 1, 14, 1, V(n.Tomador.IdentificacaoTomador.CpfCnpj), ""},
    {tcStr, "", "RGIE", 1, 14, 1, V(n.Tomador.IdentificacaoTomador.InscricaoEstadual), ""},
    {tcStr, "", "NOMERAZAO", 1, 60, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "NOMEFANTASIA", 1, 60, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "MUNICIPIO", 1, 7, 1, V(n.Tomador.Endereco.CodigoMunicipio), ""},
    {tcStr, "", "BAIRRO", 1, 60, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "CEP", 1, 10, 1, V(n.Tomador.Endereco.CEP), ""},
    {tcStr, "", "PREFIXO", 1, 10, 1, S("RUA"), ""},
    {tcStr, "", "LOGRADOURO", 1, 60, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "COMPLEMENTO", 1, 60, 1, V(n.Tomador.Endereco.Complemento), ""},
    {tcStr, "", "NUMERO", 1, 10, 1, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "", "EMAIL", 1, 100, 1, V(n.Tomador.Contato.Email), ""},
    {tcStr, "", "DENTROPAIS", 1, 1, 1, S("S"), ""},
    {tcDe2, "", "PIS", 1, 15, 1, VAL(ValorPis), ""},
    {tcStr, "", "RETPIS", 1, 1, 1, S("S"), "", SeRetido<&TValores::ValorPis>},
    {tcDe2, "", "COFINS", 1, 15, 1, VAL(ValorCofins), ""},
    {tcStr, "", "RETCOFINS", 1, 1, 1, S("S"), "", SeRetido<&TValores::ValorCofins>},
    {tcDe2, "", "INSS", 1, 15, 1, VAL(ValorInss), ""},
    {tcStr, "", "RETINSS", 1, 1, 1, S("S"), "", SeRetido<&TValores::ValorInss>},
    {tcDe2, "", "IR", 1, 15, 1, VAL(ValorIr), ""},
    {tcStr, "", "RETIR", 1, 1, 1, S("S"), "", SeRetido<&TValores::ValorIr>},
    {tcDe2, "", "CSLL", 1, 15, 1, VAL(ValorCsll), ""},
    {tcStr, "", "RETCSLL", 1, 1, 1, S("S"), "", SeRetido<&TValores::ValorCsll>},
};

#undef S
#undef VAL
#undef V

const LinhaItemServico kServico[] = {
    {tcStr, "DESCRICAO", 1, 60, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.Descricao; }},
    {tcDe2, "VALORUNIT", 1, 15, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.ValorUnitario; }},
    {tcDe4, "QUANTIDADE", 1, 10, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.Quantidade; }},
    {tcDe2, "DESCONTO", 1, 10, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.DescontoIncondicionado; }},
};

}  // namespace

bool TNFSeW_AssesorPublico::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  DefTipos = ServicoEnviar;

  Gerador.wGrupo("NOTA");
  EscreverLinhas(Gerador, kNota, *NFSe, TracosDoProvedor());
  Gerador.wGrupo("SERVICOS");
  EscreverItensServico(Gerador, "SERVICO", kServico, NFSe->Servico.ItemServico, Prefixo4, Prefixo4);
  Gerador.wGrupo("/SERVICOS");
  Gerador.wGrupo("/NOTA");
  return Gerador.ListaDeAlertas.empty();
}

}  // namespace nfse::classic
