#include "nfse/classic/NFSeW_EGoverneISS.h"

#include "nfse/common/Telefone.h"
#include "platform/text/Texto.h"

#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
namespace pc = pnfsConversao;
using dfe::Variant;
using T = ProvedorTracos;
using qv::text::SoDigitos;

const char* Logico(bool v) { return v ? "true" : "false"; }

bool Estrangeiro(const TNFSe& n) {
  const std::string_view pais = qv::text::Apara(n.Tomador.Endereco.xPais);
  return !pais.empty() && pais != "BRASIL";
}

#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)
#define L(expr) V(std::string(Logico(expr)))

const LinhaCampo kNotaAntesDoTomador[] = {
    {tcDe4, "", "Aliquota", 1, 15, 1, VAL(Aliquota), ""},
    {tcStr, "", "Atividade", 1, 9, 1, V(n.Servico.CodigoTributacaoMunicipio), ""},
    {tcStr, "", "CEPPrestacaoServico", 1, 36, 1, V(n.PrestadorServico.Endereco.CEP), ""},
    {tcStr, "", "ChaveAutenticacao", 1, 36, 1, V(n.Prestador.ChaveAcesso), ""},
    {tcStr, "", "CidadePrestacaoServico", 1, 36, 1, V(n.PrestadorServico.Endereco.xMunicipio), ""},
    {tcStr, "", "EnderecoPrestacaoServico", 1, 36, 1, V(n.PrestadorServico.Endereco.Endereco), ""},
    {tcStr, "", "EstadoPrestacaoServico", 1, 36, 1, V(n.PrestadorServico.Endereco.UF), ""},
    {tcStr, "", "Homologacao", 4, 5, 1, L(pc::SimNaoToStr(n.Producao) != "1"), ""},
    {tcStr, "", "InformacoesAdicionais", 0, 2300, 0, V(n.OutrasInformacoes), ""},
    {tcStr, "", "NotificarTomadorPorEmail", 4, 5, 1, L(!n.Tomador.Contato.Email.empty()), ""},
    // eGoverneISS's contract requires both flags: no ISS is due on a service to a taker abroad.
    {tcStr, "", "SemIncidenciaISS", 4, 5, 1, L(Estrangeiro(n)), ""},
    {tcStr, "", "SimplesNacional", 4, 5, 1, L(n.OptanteSimplesNacional == snSim), ""},
    {tcStr, "", "SubstituicaoTributaria", 5, 5, 1, L(false), ""},
};
const LinhaCampo kNotaAposOTomador[] = {
    {tcStr, "", "TomadorEstrangeiro", 4, 5, 1, L(Estrangeiro(n)), ""},
    {tcDe2, "", "Valor", 1, 15, 1, VAL(ValorServicos), ""},
    {tcDe2, "", "ValorCSLL", 1, 15, 0, VAL(ValorCsll), ""},
    {tcDe2, "", "ValorCOFINS", 1, 15, 0, VAL(ValorCofins), ""},
    {tcDe2, "", "ValorDeducao", 1, 15, 1, VAL(ValorDeducoes), ""},
    {tcDe2, "", "ValorINSS", 1, 15, 0, VAL(ValorInss), ""},
    {tcDe2, "", "ValorIR", 1, 15, 0, VAL(ValorIr), ""},
    {tcDe2, "", "ValorOutrosImpostos", 1, 15, 0, VAL(OutrasRetencoes), ""},
    {tcDe2, "", "ValorPisPasep", 1, 15, 0, VAL(ValorPis), ""},
};

// The telephone's area code and number as the numbering plan splits them (a mobile's two-digit area code
// and nine digits); a number without area code leaves it empty, which the minimum of 0 lets pass.
bool PorCnpj(const TNFSe& n) { return n.Tomador.IdentificacaoTomador.CpfCnpj.size() > 11; }

std::string Fone(const TNFSe& n) { return SoDigitos(n.Tomador.Contato.Telefone); }
std::string Ddd(const TNFSe& n) { return nfse::common::DividirTelefone(n.Tomador.Contato.Telefone).ddd; }
std::string Numero(const TNFSe& n) { return nfse::common::DividirTelefone(n.Tomador.Contato.Telefone).numero; }

const LinhaCampo kTomadorAntesDoEndereco[] = {
    // The contract takes the taker's CNPJ or its CPF, one of them.
    {tcStr, "", "CNPJ", 1, 14, 1, V(n.Tomador.IdentificacaoTomador.CpfCnpj), "",
     [](const T&, const TNFSe& n) -> std::int16_t { return PorCnpj(n) ? 1 : -1; }},
    {tcStr, "", "CPF", 1, 14, 1, V(n.Tomador.IdentificacaoTomador.CpfCnpj), "",
     [](const T&, const TNFSe& n) -> std::int16_t { return PorCnpj(n) ? -1 : 1; }},
    {tcStr, "", "DDD", 0, 3, 1, V(Ddd(n)), "",
     [](const T&, const TNFSe& n) -> std::int16_t { return Fone(n).size() == 11 ? 0 : 1; }},
    {tcStr, "", "Email", 1, 120, 1, V(n.Tomador.Contato.Email), ""},
};
const LinhaCampo kEnderecoTomador[] = {
    {tcStr, "", "Bairro", 1, 50, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "CEP", 1, 8, 1, V(SoDigitos(n.Tomador.Endereco.CEP)), ""},
    {tcStr, "", "Cidade", 1, 50, 1, V(n.Tomador.Endereco.xMunicipio), ""},
    {tcStr, "", "Complemento", 1, 30, 0, V(n.Tomador.Endereco.Complemento), ""},
    {tcStr, "", "Estado", 1, 8, 1, V(n.Tomador.Endereco.UF), ""},
    {tcStr, "", "Logradouro", 1, 50, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "Numero", 1, 9, 1, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "", "Pais", 1, 8, 1, V(n.Tomador.Endereco.xPais), ""},
    {tcStr, "", "TipoLogradouro", 0, 10, 1, V(n.Tomador.Endereco.TipoLogradouro), ""},
};
const LinhaCampo kTomadorAposOEndereco[] = {
    {tcStr, "", "InscricaoMunicipal", 1, 11, 0, V(n.Tomador.IdentificacaoTomador.InscricaoMunicipal), ""},
    {tcStr, "", "Nome", 1, 120, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "Telefone", 0, 9, 1, V(Numero(n)), ""},
};

#undef L
#undef VAL
#undef V

// The namespaces of eGoverneISS's WCF data contract: the message, the provider and the taker.
constexpr const char* kDeclaracoesDoContrato =
    "xmlns:rgm=\"http://schemas.datacontract.org/2004/07/Eissnfe.Negocio.WebServices.Mensagem\" "
    "xmlns:rgm1=\"http://schemas.datacontract.org/2004/07/Eissnfe.Dominio.DataTransferObject.Prestador\" "
    "xmlns:rgm2=\"http://schemas.datacontract.org/2004/07/Eissnfe.Dominio.DataTransferObject.Contribuinte\"";

}  // namespace

bool TNFSeW_EGoverneISS::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  NFSe->InfID.ID = SoDigitos(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;

  const ProvedorTracos& t = TracosDoProvedor();
  // The contract's namespaces declared on the note itself, so that the RPS saved is a document by itself;
  // the request declares them again around it.
  Gerador.Prefixo = "rgm:";
  Gerador.wGrupo("NotaFiscal " + std::string(kDeclaracoesDoContrato));
  Gerador.Prefixo = "rgm1:";
  EscreverLinhas(Gerador, kNotaAntesDoTomador, *NFSe, t);
  if (!NFSe->Tomador.IdentificacaoTomador.CpfCnpj.empty()) GerarTomador();
  EscreverLinhas(Gerador, kNotaAposOTomador, *NFSe, t);
  Gerador.Prefixo = "rgm:";
  Gerador.wGrupo("/NotaFiscal");
  return ConcluirDocumento();
}

void TNFSeW_EGoverneISS::GerarTomador() {
  const ProvedorTracos& t = TracosDoProvedor();
  Gerador.wGrupo("Tomador");
  Gerador.Prefixo = "rgm2:";
  EscreverLinhas(Gerador, kTomadorAntesDoEndereco, *NFSe, t);
  Gerador.wGrupo("Endereco");
  EscreverLinhas(Gerador, kEnderecoTomador, *NFSe, t);
  Gerador.wGrupo("/Endereco");
  EscreverLinhas(Gerador, kTomadorAposOEndereco, *NFSe, t);
  Gerador.Prefixo = "rgm1:";
  Gerador.wGrupo("/Tomador");
}

}  // namespace nfse::classic
