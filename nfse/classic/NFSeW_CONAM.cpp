#include "nfse/classic/NFSeW_CONAM.h"

#include "engines/core/DFeDateTime.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;

std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string DocumentoDoTomador(const TNFSe& n) {
  std::string d = n.Tomador.IdentificacaoTomador.CpfCnpj;
  std::erase_if(d, [](char c) { return c == '.' || c == '-' || c == '/'; });
  return Maiusculas(d);
}

std::string Cidade(std::string nome) {
  std::replace(nome.begin(), nome.end(), '\'', ' ');
  return Maiusculas(nome);
}

// A taker written as "CONSUMIDOR" has no address of its own: the provider's city and state stand for it.
bool Consumidor(const TNFSe& n) { return DocumentoDoTomador(n) == "CONSUMIDOR"; }

std::string UltimosOito(const std::string& telefone) {
  const std::string d = qv::text::SoDigitos(telefone);
  return d.size() > 8 ? d.substr(d.size() - 8) : d;
}

std::int16_t SeLocalDoPrestador(const T&, const TNFSe& n) {
  return n.LogradouLocalPrestacaoServico == llpPrestador ? 1 : -1;
}

#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// Before and after the two texts whose ";" become the writer's line-break marker.
const LinhaCampo kAntesDaDiscriminacao[] = {
    {tcStr, "", "TipoNFS", 1, 3, 1, V(std::string(n.IdentificacaoRps.Tipo == trRPS ? "RPS" : "RPC")), ""},
    {tcStr, "", "NumRps", 1, 9, 1, V(n.IdentificacaoRps.Numero), "Número do RPS"},
    {tcStr, "", "SerRps", 1, 3, 1, V(n.IdentificacaoRps.Serie.empty() ? std::string("001") : n.IdentificacaoRps.Serie),
     "Série do RPS"},
    {tcStr, "", "DtEmi", 1, 10, 1, V(dfe::FormatDateTime("dd/mm/yyyy", n.DataEmissaoRps)), ""},
    {tcStr, "", "RetFonte", 1, 3, 1, V(std::string(n.Servico.Valores.IssRetido == stNormal ? "NAO" : "SIM")), ""},
    {tcStr, "", "CodSrv", 1, 5, 1, V(n.Servico.ItemListaServico), ""},
};
const LinhaCampo kValoresConam[] = {
    {tcDe2, "", "VlNFS", 1, 16, 2, VAL(ValorServicos), ""},
    {tcDe2, "", "VlDed", 1, 16, 2, VAL(ValorDeducoes), ""},
};
const LinhaCampo kAposDeducao[] = {
    {tcDe2, "", "VlBasCalc", 1, 16, 2, VAL(BaseCalculo), ""},
    {tcDe2, "", "AlqIss", 1, 5, 2, VAL(Aliquota), ""},
    {tcDe2, "", "VlIss", 1, 16, 2, VAL(ValorIss), ""},
    {tcDe2, "", "VlIssRet", 1, 16, 2, VAL(ValorIssRetido), ""},
    {tcStr, "", "CpfCnpTom", 1, 14, 1, V(DocumentoDoTomador(n)), ""},
    {tcStr, "", "RazSocTom", 1, 60, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "TipoLogtom", 1, 10, 1, V(n.Tomador.Endereco.TipoLogradouro), ""},
    {tcStr, "", "LogTom", 1, 60, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "NumEndTom", 1, 10, 1, V(n.Tomador.Endereco.Numero), ""},
    // Conam's schema (Reg20Item.xsd) has every address element, empty where the address has nothing.
    {tcStr, "", "ComplEndTom", 0, 60, 1, V(n.Tomador.Endereco.Complemento), ""},
    {tcStr, "", "BairroTom", 1, 60, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "MunTom", 1, 60, 1,
     V(Cidade(Consumidor(n) ? n.PrestadorServico.Endereco.xMunicipio : n.Tomador.Endereco.xMunicipio)), ""},
    {tcStr, "", "SiglaUFTom", 1, 2, 1, V(Consumidor(n) ? n.PrestadorServico.Endereco.UF : n.Tomador.Endereco.UF), ""},
    {tcStr, "", "CepTom", 1, 8, 1, V(qv::text::SoDigitos(n.Tomador.Endereco.CEP)), ""},
    {tcStr, "", "Telefone", 0, 10, 1, V(UltimosOito(n.Tomador.Contato.Telefone)), ""},
    {tcStr, "", "InscricaoMunicipal", 1, 20, 1, V(n.Tomador.IdentificacaoTomador.InscricaoMunicipal), ""},
    {tcStr, "", "TipoLogLocPre", 1, 10, 1, V(n.PrestadorServico.Endereco.TipoLogradouro), "", SeLocalDoPrestador},
    {tcStr, "", "LogLocPre", 1, 60, 1, V(n.PrestadorServico.Endereco.Endereco), "", SeLocalDoPrestador},
    {tcStr, "", "NumEndLocPre", 1, 10, 1, V(n.PrestadorServico.Endereco.Numero), "", SeLocalDoPrestador},
    {tcStr, "", "ComplEndLocPre", 0, 60, 1, V(n.PrestadorServico.Endereco.Complemento), "", SeLocalDoPrestador},
    {tcStr, "", "BairroLocPre", 1, 60, 1, V(n.PrestadorServico.Endereco.Bairro), "", SeLocalDoPrestador},
    {tcStr, "", "MunLocPre", 1, 60, 1, V(Cidade(n.PrestadorServico.Endereco.xMunicipio)), "", SeLocalDoPrestador},
    {tcStr, "", "SiglaUFLocpre", 1, 2, 1, V(n.PrestadorServico.Endereco.UF), "", SeLocalDoPrestador},
    {tcStr, "", "CepLocPre", 1, 8, 1, V(qv::text::SoDigitos(n.PrestadorServico.Endereco.CEP)), "", SeLocalDoPrestador},
    {tcStr, "", "Email1", 1, 120, 1, V(n.Tomador.Contato.Email), ""},
};

#undef VAL
#undef V

// The withheld federal taxes, in the system's order.
struct TributoConam {
  const char* sigla;
  Currency TValores::*aliquota;
  Currency TValores::*valor;
};
constexpr TributoConam kTributosConam[] = {
    {"PIS", &TValores::AliquotaPis, &TValores::ValorPis},
    {"COFINS", &TValores::AliquotaCofins, &TValores::ValorCofins},
    {"CSLL", &TValores::AliquotaCsll, &TValores::ValorCsll},
    {"INSS", &TValores::AliquotaInss, &TValores::ValorInss},
    {"IR", &TValores::AliquotaIr, &TValores::ValorIr},
};

}  // namespace

bool TNFSeW_CONAM::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Opcoes.DecimalChar = ',';
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;

  const ProvedorTracos& t = TracosDoProvedor();
  const TValores& v = NFSe->Servico.Valores;
  const auto comQuebra = [this](std::string texto) {
    qv::text::TrocaTodos(texto, ";", QuebradeLinha);
    return texto;
  };
  Gerador.wGrupo("Reg20Item");
  EscreverLinhas(Gerador, kAntesDaDiscriminacao, *NFSe, t);
  Gerador.wCampo(tcStr, "", "DiscrSrv", 1, 4000, 1, comQuebra(NFSe->Servico.Discriminacao), "");
  EscreverLinhas(Gerador, kValoresConam, *NFSe, t);
  Gerador.wCampo(tcStr, "", "DiscrDed", 1, 4000, 1, comQuebra(v.JustificativaDeducao), "");
  EscreverLinhas(Gerador, kAposDeducao, *NFSe, t);
  for (int i = 0; i < NFSe->email.Count(); ++i)
    Gerador.wCampo(tcStr, "", "Email" + std::to_string(i + 2), 1, 120, 1, NFSe->email.Items(i).emailCC, "");
  if (std::any_of(std::begin(kTributosConam), std::end(kTributosConam), [&](const TributoConam& x) { return v.*x.aliquota > 0; }))
    GerarReg30();
  Gerador.wGrupo("/Reg20Item");
  return Gerador.ListaDeAlertas.empty();
}

void TNFSeW_CONAM::GerarReg30() {
  const TValores& v = NFSe->Servico.Valores;
  QtdReg30 = 0;
  ValReg30 = 0;
  Gerador.wGrupo("Reg30");
  for (const TributoConam& x : kTributosConam) {
    if (!(v.*x.aliquota > 0)) continue;
    Gerador.wGrupo("Reg30Item");
    Gerador.wCampo(tcStr, "", "TributoSigla", 1, 6, 1, std::string(x.sigla), "");
    Gerador.wCampo(tcDe2, "", "TributoAliquota", 1, 5, 2, v.*x.aliquota, "");
    Gerador.wCampo(tcDe2, "", "TributoValor", 1, 16, 2, v.*x.valor, "");
    Gerador.wGrupo("/Reg30Item");
    ++QtdReg30;
    ValReg30 += (v.*x.valor).ToDouble();
  }
  Gerador.wGrupo("/Reg30");
}

}  // namespace nfse::classic
