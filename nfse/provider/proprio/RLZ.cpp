#include "nfse/provider/proprio/RLZ.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdlib>

namespace nfse::provider {

namespace rlz_layout {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::EscreverGrupo;
using proprio::FilhoExato;
using proprio::NumeroDecimal;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

struct NotaRlz {
  const TNFSeW_RLZ& w;
  const TNFSe& n;
};
struct ItemRlz {
  const TItemServicoCollectionItem& i;
};

Variant RzTx(std::string s) { return Variant(std::move(s)); }
Variant RzDg(std::string_view s) { return Variant(qv::text::SoDigitos(s)); }

constexpr TElemento<NotaRlz> kRlzNota[] = {
    {"cpfcnpj", tcStr, 11, 14, 1, [](const NotaRlz& c) { return RzDg(c.n.Prestador.IdentificacaoPrestador.CpfCnpj); }},
    {"inscricao", tcStr, 1, 20, 1, [](const NotaRlz& c) { return RzDg(c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal); }},
    {"chave", tcStr, 1, 50, 1, [](const NotaRlz& c) { return RzTx(c.w.ChaveAcesso); }},
    {"cep", tcStr, 1, 10, 1, [](const NotaRlz& c) { return RzTx(c.n.Prestador.Endereco.CEP); }},
    {"data", tcDat, 1, 10, 1, [](const NotaRlz& c) { return dfe::Data(c.n.DataEmissao); }},
    {"modelo", tcStr, 1, 10, 1, [](const NotaRlz&) { return RzTx("Eletronica"); }},
    {"serie", tcStr, 1, 5, 1, [](const NotaRlz& c) { return RzTx(c.n.IdentificacaoRps.Serie); }},
    {"fatura", tcStr, 1, 10, 0, [](const NotaRlz&) { return RzTx(""); }},
    {"orcamento", tcStr, 1, 10, 0, [](const NotaRlz&) { return RzTx(""); }},
    {"vencimento", tcDat, 1, 10, 1, [](const NotaRlz& c) { return dfe::Data(c.n.Vencimento); }},
    {"pis", tcDe2, 1, 15, 1, [](const NotaRlz& c) { return Variant(c.n.Servico.Valores.ValorPis); }},
    {"csll", tcDe2, 1, 15, 1, [](const NotaRlz& c) { return Variant(c.n.Servico.Valores.ValorCsll); }},
    {"cofins", tcDe2, 1, 15, 1, [](const NotaRlz& c) { return Variant(c.n.Servico.Valores.ValorCofins); }},
    {"irff", tcDe2, 1, 15, 1, [](const NotaRlz& c) { return Variant(c.n.Servico.Valores.ValorIr); }},
    {"situacao", tcStr, 1, 10, 1, [](const NotaRlz&) { return RzTx("Emitida"); }},
    {"optante", tcStr, 1, 3, 1, [](const NotaRlz& c) { return RzTx(c.n.OptanteSimplesNacional == snSim ? "Sim" : "Nao"); }},
    {"aliquota", tcDe4, 1, 6, 0, [](const NotaRlz& c) { return Variant(c.n.Servico.Valores.Aliquota); }},
    {"texto", tcStr, 1, 3200, 0, [](const NotaRlz& c) { return RzTx(c.n.OutrasInformacoes); }},
};

constexpr TElemento<ItemRlz> kRlzServico[] = {
    {"quantidade", tcDe2, 1, 18, 1, [](const ItemRlz& s) { return Variant(s.i.Quantidade); }},
    {"atividade", tcStr, 1, 320, 1, [](const ItemRlz& s) { return RzTx(s.i.Descricao); }},
    {"valor", tcDe2, 1, 18, 1, [](const ItemRlz& s) { return Variant(s.i.ValorUnitario); }},
    {"deducao", tcDe2, 1, 18, 1, [](const ItemRlz& s) { return Variant(s.i.DescontoIncondicionado); }},
    {"codigoservico", tcStr, 1, 5, 1, [](const ItemRlz& s) { return RzTx(s.i.ItemListaServico); }},
    {"aliquota", tcDe2, 1, 6, 0, [](const ItemRlz& s) { return Variant(s.i.Aliquota); }},
    {"inss", tcDe2, 1, 18, 0, [](const ItemRlz& s) { return Variant(s.i.ValorINSS); }},
    {"total", tcDe2, 1, 18, 0, [](const ItemRlz& s) { return Variant(s.i.ValorTotal); }},
};

#define QV_RLZ_TOM(Tag, Max, Ocorr, Expr) {Tag, tcStr, 1, Max, Ocorr, [](const NotaRlz& c) { const auto& t = c.n.Tomador; return Expr; }}
constexpr TElemento<NotaRlz> kRlzTomador[] = {
    QV_RLZ_TOM("endereco", 40, 1, RzTx(t.Endereco.Endereco)),
    QV_RLZ_TOM("numero", 10, 0, RzTx(t.Endereco.Numero)),
    QV_RLZ_TOM("complemento", 20, 0, RzTx(t.Endereco.Complemento)),
    QV_RLZ_TOM("bairro", 40, 1, RzTx(t.Endereco.Bairro)),
    QV_RLZ_TOM("cep", 10, 1, RzTx(t.Endereco.CEP)),
    QV_RLZ_TOM("cidade", 50, 1, RzTx(t.Endereco.xMunicipio)),
    QV_RLZ_TOM("uf", 2, 1, RzTx(t.Endereco.UF)),
    QV_RLZ_TOM("nome", 80, 1, RzTx(t.RazaoSocial)),
    QV_RLZ_TOM("nomefantasia", 40, 0, RzTx(t.NomeFantasia)),
    QV_RLZ_TOM("inscricao", 20, 0, RzTx(t.IdentificacaoTomador.InscricaoMunicipal)),
    {"cpfcnpj", tcStr, 11, 14, 1, [](const NotaRlz& c) { return RzDg(c.n.Tomador.IdentificacaoTomador.CpfCnpj); }},
    QV_RLZ_TOM("rgie", 20, 0, RzDg(t.IdentificacaoTomador.InscricaoEstadual)),
    QV_RLZ_TOM("email", 40, 0, RzTx(t.Contato.Email)),
    QV_RLZ_TOM("ddd", 2, 0, RzTx(t.Contato.DDD)),
    QV_RLZ_TOM("fone", 8, 0, RzDg(t.Contato.Telefone)),
};
#undef QV_RLZ_TOM

constexpr int kRlzMaximo = 10;

Currency RzValor(TXmlNode* no, const char* tag) {
  return qv::data::ValorDoCampo(NumeroDecimal(TextoFilho(no, tag)), tag);
}
std::string RzLink(std::string s) {
  qv::text::TrocaTodos(s, "&amp;", "&");
  return s;
}

}  // namespace rlz_layout
using namespace rlz_layout;

bool TNFSeW_RLZ::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  const NotaRlz c{*this, NFSe};
  auto raiz = CriarElemento("nota");
  EscreverElementos<NotaRlz>(*this, *raiz, "#1", kRlzNota, c);
  auto servicos = CriarElemento("servicos");
  const auto& itens = NFSe.Servico.ItemServico;
  for (int i = 0; i < itens.Count(); ++i)
    servicos->AppendChild(EscreverGrupo<ItemRlz>(*this, "servico", "#1", kRlzServico, {itens[i]}));
  if (itens.Count() > kRlzMaximo)
    AdicionarAlerta("#1", "servico", "", "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kRlzMaximo));
  raiz->AppendChild(std::move(servicos));
  raiz->AppendChild(EscreverGrupo<NotaRlz>(*this, "tomador", "#1", kRlzTomador, c));
  Document().SetRoot(std::move(raiz));
  return true;
}

bool TNFSeR_RLZ::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = txmlNFSe;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = LerXmlNfse(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_RLZ::LerXmlNfse(TXmlNode* No) {
  TXmlNode* n = No;
  NFSe.Numero = TextoFilho(n, "numero");
  const std::string data = TextoFilho(n, "data");
  try {
    NFSe.DataEmissao = data.empty() ? 0 : XmlBase::LerDataHora(data.substr(0, 10), "YYYY-MM-DD");
  } catch (const std::exception&) {
    NFSe.DataEmissao = 0;
  }
  NFSe.SeriePrestacao = TextoFilho(n, "serie");
  bool ok = false;
  NFSe.OptanteSimplesNacional = FpAOwner.StrToSimNao(ok, TextoFilho(n, "optantesimples"));
  NFSe.Link = RzLink(TextoFilho(n, "url"));
  if (TXmlNode* s = FilhoExato(n, "servicos"))
    for (TXmlNode* x : s->Childrens().FindAll("servico")) {
      auto& i = NFSe.Servico.ItemServico.New();
      i.Quantidade = NumeroDecimal(TextoFilho(x, "quantidade"));
      const std::string atividade = TextoFilho(x, "atividade");
      i.Descricao = FpQuebradeLinha.empty() ? atividade : abrasf::TrocarSemCaixa(atividade, FpQuebradeLinha, "\r\n");
      i.ValorUnitario = RzValor(x, "valor");
      i.DescontoIncondicionado = RzValor(x, "deducao");
      i.ItemListaServico = TextoFilho(x, "codigoservico");
      i.Aliquota = NumeroDecimal(TextoFilho(x, "aliquota"));
      i.ValorINSS = RzValor(x, "inss");
      i.ValorTotal = RzValor(x, "total");
    }
  const auto pessoa = [this](TXmlNode* p, TEndereco& e, std::string& nome, TIdentificacao& id) {
    if (!p) return;
    e.Endereco = TextoFilho(p, "endereco");
    e.Numero = TextoFilho(p, "numero");
    e.Complemento = TextoFilho(p, "complemento");
    e.Bairro = TextoFilho(p, "bairro");
    e.CEP = TextoFilho(p, "cep");
    e.CodigoMunicipio = TextoFilho(p, "cidade");
    e.UF = TextoFilho(p, "uf");
    std::string uf, municipio;
    const std::string& codigo = e.CodigoMunicipio;
    BuscarMunicipioNoIni(qv::text::LeDigitos<int>(codigo).value_or(0), uf, municipio);
    e.xMunicipio = municipio;
    if (e.UF.empty()) e.UF = uf;
    nome = TextoFilho(p, "nome");
    id.InscricaoMunicipal = TextoFilho(p, "inscricao");
    id.CpfCnpj = TextoFilho(p, "cpfcnpj");
  };
  pessoa(FilhoExato(n, "prestador"), NFSe.Prestador.Endereco, NFSe.Prestador.RazaoSocial,
         NFSe.Prestador.IdentificacaoPrestador);
  pessoa(FilhoExato(n, "tomador"), NFSe.Tomador.Endereco, NFSe.Tomador.RazaoSocial, NFSe.Tomador.IdentificacaoTomador);
  return true;
}

// ---- Provider ---------------------------------------------------------------------------------------------

void TNFSeProviderRLZ::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.QuebradeLinha = "|";
  g.ModoEnvio = meUnitario;
  g.DetalharServico = true;
  g.Autenticacao().RequerChaveAcesso = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderRLZ::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_RLZ>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderRLZ::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_RLZ>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderRLZ::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceRLZ>(Componente(), aMetodo, url, "POST", "text/xml");
}

void TNFSeProviderRLZ::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = Params.Xml;
}

void TNFSeProviderRLZ::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.DataInicial == 0) return AdicionarErro(Response, "X108");
  const auto& e = Configuracoes().Geral().Emitente;
  const auto partes = dfe::DecodeDateTime(inf.DataInicial);
  Response.ArquivoEnvio = proprio::PreencherModelo(
      "<notas><ano>%Ano%</ano><mes>%Mes%</mes><cpfcnpj>%Cnpj%</cpfcnpj><inscricao>%IM%</inscricao><chave>%Chave%</chave>"
      "</notas>",
      {{"Ano", std::to_string(partes.ano)},
       {"Mes", std::to_string(partes.mes)},
       {"Cnpj", qv::text::SoDigitos(e.CNPJ)},
       {"IM", qv::text::SoDigitos(e.InscMun)},
       {"Chave", e.WSChaveAcesso}});
}

void TNFSeProviderRLZ::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string&,
                                            const std::string& AMessageTag) {
  if (!Raiz) return;
  for (TXmlNode* m : Raiz->Childrens().FindAll(AMessageTag)) {
    const std::string codigo = TextoFilho(m, "codigo");
    if (codigo == "1") continue;
    auto& e = Response.Erros.New();
    e.Codigo = codigo;
    e.Descricao = TextoFilho(m, "mensagem");
  }
}

void TNFSeProviderRLZ::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "nota");
    TXmlNode* nota = FilhoExato(raiz, "nota");
    if (!nota) nota = raiz;
    Response.NumeroNota = TextoFilho(nota, "numero");
    Response.Protocolo = TextoFilho(nota, "guia");
    Response.CodigoVerificacao = TextoFilho(nota, "codigoverificacao");
    Response.Link = RzLink(TextoFilho(nota, "url"));
    Response.Situacao = TextoFilho(nota, "situacao");
    if (Response.NumeroNota.empty()) return AdicionarErro(Response, "X203");
    GravarArquivoNota(GuardarNotaRetornada(Response.NumeroNota, {}, nota->OuterXml(), true));
  });
}

void TNFSeProviderRLZ::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    TXmlNode* notas = raiz && raiz->Name() == "notas" ? raiz : FilhoExato(raiz, "notas");
    if (!notas) return proprio::ErroMotor(Response, "X999", "resposta sem o elemento notas");
    ColetarMensagens(notas, Response, "", "nota");
    const auto lista = notas->Childrens().FindAll("nota");
    if (lista.empty() && Response.Erros.Count() == 0) return AdicionarErro(Response, "X203");
    for (TXmlNode* n : lista) {
      const std::string numero = TextoFilho(n, "numero");
      if (numero.empty()) continue;
      GravarArquivoNota(GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(numero), n->OuterXml()));
    }
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

namespace {
// The message goes as the text of "params": escaped whole, so an "&amp;" of a value comes back as itself
// when the service unescapes it instead of a bare "&" that no longer reads.
std::string RzChamada(const char* operacao, const std::string& msg) {
  return std::string("<urn:") + operacao + "><params>" + dfeAuxiliar::EscaparXML(msg) + "</params></urn:" + operacao + ">";
}
}  // namespace

std::string TNFSeXWebserviceRLZ::GerarNFSe(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Executar("urn:server.issqn#gravaNotaXML", RzChamada("gravaNotaXML", AMSG), {"return"},
                  {"xmlns:urn=\"urn:server.issqn\""});
}

std::string TNFSeXWebserviceRLZ::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Executar("urn:server.issqn#listarNotasXML", RzChamada("listarNotasXML", AMSG), {"return"},
                  {"xmlns:urn=\"urn:server.issqn\""});
}

std::string TNFSeXWebserviceRLZ::TratarXmlRetornado(const std::string& aXML) {
  std::string r = unidades::DecodificarEntidades(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
  return qv::text::SemDeclaracaoXml(r);
}

}  // namespace nfse::provider
