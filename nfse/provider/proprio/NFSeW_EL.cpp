#include "nfse/provider/proprio/NFSeW_EL.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::EscreverGrupo;
using proprio::TElemento;

struct NotaEL {
  const TNFSeW_EL& w;
  INFSeXProvider& p;
  const TNFSe& n;
};
struct EnderecoEL {
  const TEndereco& e;
};
struct ContatoEL {
  const TContato& c;
};
struct IdentificacaoEL {
  std::string doc, im;
};
struct ServicoEL {
  const TNFSeW_EL& w;
  const TItemServicoCollectionItem& i;
};

Variant TextoEL(std::string s) { return Variant(std::move(s)); }
Variant DigitosEL(std::string_view s) { return Variant(qv::text::SoDigitos(s)); }
// The last `n` characters of the text left-filled with "0" to at least `n`.
std::string UltimosPreenchidos(const std::string& s, std::size_t n) {
  const std::string r = std::string(n, '0') + s;
  return r.substr(r.size() - n);
}

constexpr TElemento<IdentificacaoEL> kIdentificacao[] = {
    {"CpfCnpj", tcStr, 11, 14, 1, [](const IdentificacaoEL& i) { return TextoEL(i.doc); }},
    {"IndicacaoCpfCnpj", tcStr, 1, 1, 1, [](const IdentificacaoEL& i) { return TextoEL(i.doc.size() > 11 ? "2" : "1"); }},
    {"InscricaoMunicipal", tcStr, 1, 15, 0, [](const IdentificacaoEL& i) { return TextoEL(i.im); }},
};

constexpr TElemento<EnderecoEL> kEndereco[] = {
    {"LogradouroTipo", tcStr, 1, 125, 0, [](const EnderecoEL& e) { return TextoEL(e.e.TipoLogradouro); }},
    {"Logradouro", tcStr, 1, 125, 0, [](const EnderecoEL& e) { return TextoEL(e.e.Endereco); }},
    {"LogradouroNumero", tcStr, 1, 10, 0, [](const EnderecoEL& e) { return TextoEL(e.e.Numero); }},
    {"LogradouroComplemento", tcStr, 1, 60, 0, [](const EnderecoEL& e) { return TextoEL(e.e.Complemento); }},
    {"Bairro", tcStr, 1, 60, 0, [](const EnderecoEL& e) { return TextoEL(e.e.Bairro); }},
    {"CodigoMunicipio", tcStr, 7, 7, 0, [](const EnderecoEL& e) { return DigitosEL(e.e.CodigoMunicipio); }},
    {"Municipio", tcStr, 1, 100, 0, [](const EnderecoEL& e) { return TextoEL(e.e.xMunicipio); }},
    {"Uf", tcStr, 2, 2, 1, [](const EnderecoEL& e) { return TextoEL(e.e.UF); }},
    {"Cep", tcStr, 8, 8, 0, [](const EnderecoEL& e) { return DigitosEL(e.e.CEP); }},
};

constexpr TElemento<ContatoEL> kContato[] = {
    {"Telefone", tcStr, 1, 11, 0, [](const ContatoEL& c) { return DigitosEL(c.c.Telefone); }},
    {"Email", tcStr, 1, 80, 1, [](const ContatoEL& c) { return TextoEL(c.c.Email); }},
};

constexpr TElemento<NotaEL> kCabecalho[] = {
    {"Id", tcStr, 1, 15, 1, [](const NotaEL& c) { return TextoEL(c.n.InfID.ID); }},
    {"LocalPrestacao", tcStr, 1, 1, 1,
     [](const NotaEL& c) { return TextoEL(c.n.Prestador.Endereco.CodigoMunicipio == c.n.Servico.CodigoMunicipio ? "2" : "1"); }},
    {"IssRetido", tcStr, 1, 1, 1, [](const NotaEL& c) { return TextoEL(c.p.SituacaoTributariaToStr(c.n.Servico.Valores.IssRetido)); }},
    {"DataEmissao", tcDatHor, 19, 19, 1, [](const NotaEL& c) { return dfe::Data(c.n.DataEmissao); }, "Data e Hora de Emissão"},
};

constexpr TElemento<NotaEL> kIdentificacaoRps[] = {
    {"Numero", tcStr, 1, 15, 1, [](const NotaEL& c) { return DigitosEL(c.n.IdentificacaoRps.Numero); }, "Número do RPS"},
    {"Serie", tcStr, 1, 5, 1, [](const NotaEL& c) { return TextoEL(c.n.IdentificacaoRps.Serie); }, "Série do RPS"},
    {"Tipo", tcStr, 1, 1, 1, [](const NotaEL& c) { return TextoEL(c.p.TipoRPSToStr(c.n.IdentificacaoRps.Tipo)); }, "Tipo do RPS"},
};

constexpr TElemento<NotaEL> kPessoaPrestador[] = {
    {"RazaoSocial", tcStr, 1, 115, 0, [](const NotaEL& c) { return TextoEL(c.n.Prestador.RazaoSocial); }},
    {"NomeFantasia", tcStr, 1, 115, 0, [](const NotaEL& c) { return TextoEL(c.n.Prestador.NomeFantasia); }},
    {"IncentivadorCultural", tcStr, 1, 1, 1, [](const NotaEL& c) { return TextoEL(c.p.SimNaoToStr(c.n.IncentivadorCultural)); }},
    {"OptanteSimplesNacional", tcStr, 1, 1, 1, [](const NotaEL& c) { return TextoEL(c.p.SimNaoToStr(c.n.OptanteSimplesNacional)); }},
    {"NaturezaOperacao", tcStr, 1, 1, 1,
     [](const NotaEL& c) { return TextoEL(NFSeXConversao::NaturezaOperacaoToStr(c.n.NaturezaOperacao)); }},
    // A regime without an EL code is an empty text, which the integer field writes as 0.
    {"RegimeEspecialTributacao", tcInt, 1, 1, 1,
     [](const NotaEL& c) {
       const std::string r = c.p.RegimeEspecialTributacaoToStr(c.n.RegimeEspecialTributacao);
       return Variant(qv::text::LeInteiro<int>(r).value_or(0));
     }},
};

constexpr TElemento<NotaEL> kPessoaTomador[] = {
    {"RazaoSocial", tcStr, 1, 115, 0, [](const NotaEL& c) { return TextoEL(c.n.Tomador.RazaoSocial); }},
    {"NomeFantasia", tcStr, 1, 115, 0, [](const NotaEL& c) { return TextoEL(c.n.Tomador.NomeFantasia); }},
};

constexpr TElemento<NotaEL> kIntermediario[] = {
    {"RazaoSocial", tcStr, 1, 115, 0, [](const NotaEL& c) { return TextoEL(c.n.Intermediario.RazaoSocial); }},
    {"CpfCnpj", tcStr, 14, 14, 1, [](const NotaEL& c) { return DigitosEL(c.n.Intermediario.Identificacao.CpfCnpj); }},
    {"IndicacaoCpfCnpj", tcStr, 1, 1, 1,
     [](const NotaEL& c) { return TextoEL(qv::text::SoDigitos(c.n.Intermediario.Identificacao.CpfCnpj).size() > 11 ? "2" : "1"); }},
    {"InscricaoMunicipal", tcStr, 1, 15, 0,
     [](const NotaEL& c) { return TextoEL(c.n.Intermediario.Identificacao.InscricaoMunicipal); }},
};

constexpr TElemento<ServicoEL> kServico[] = {
    {"CodigoCnae", tcStr, 1, 7, 0, [](const ServicoEL& s) { return TextoEL(s.i.CodigoCnae); }},
    {"CodigoServico116", tcStr, 1, 5, 1,
     [](const ServicoEL& s) {
       return TextoEL(const_cast<TNFSeW_EL&>(s.w).AplicarFormatoItemServico(s.i.CodLCServ, s.w.FormatoItemListaServico));
     }},
    {"CodigoServicoMunicipal", tcStr, 1, 20, 1, [](const ServicoEL& s) { return TextoEL(s.i.CodServ); }},
    {"Quantidade", tcDe2, 1, 5, 1, [](const ServicoEL& s) { return Variant(s.i.Quantidade); }},
    {"Unidade", tcStr, 1, 20, 1, [](const ServicoEL& s) { return TextoEL(s.i.Unidade); }},
    {"Descricao", tcStr, 1, 255, 1, [](const ServicoEL& s) { return TextoEL(s.i.Descricao); }},
    // Aliquota is written by GerarXml: its format is the writer's setting.
    {"ValorServico", tcDe4, 1, 15, 1, [](const ServicoEL& s) { return Variant(s.i.ValorUnitario); }},
    {"ValorIssqn", tcDe4, 1, 15, 1, [](const ServicoEL& s) { return Variant(s.i.ValorISS); }},
    {"ValorDesconto", tcDe2, 1, 15, 0, [](const ServicoEL& s) { return Variant(s.i.ValorDeducoes); }},
};

#define QV_EL_VALOR(Tag, Campo, Ocorr) \
  {Tag, tcDe4, 1, 15, Ocorr, [](const NotaEL& c) { return Variant(c.n.Servico.Valores.Campo); }}
constexpr TElemento<NotaEL> kValores[] = {
    QV_EL_VALOR("ValorServicos", ValorServicos, 1),       QV_EL_VALOR("ValorDeducoes", ValorDeducoes, 0),
    QV_EL_VALOR("ValorPis", ValorPis, 0),                 QV_EL_VALOR("ValorCofins", ValorCofins, 0),
    QV_EL_VALOR("ValorInss", ValorInss, 0),               QV_EL_VALOR("ValorIr", ValorIr, 0),
    QV_EL_VALOR("ValorCsll", ValorCsll, 0),               QV_EL_VALOR("ValorIss", ValorIss, 0),
    QV_EL_VALOR("ValorOutrasRetencoes", OutrasRetencoes, 0), QV_EL_VALOR("ValorLiquidoNfse", ValorLiquidoNfse, 0),
    QV_EL_VALOR("ValorIssRetido", ValorIssRetido, 0),     QV_EL_VALOR("OutrosDescontos", OutrosDescontos, 0),
};
#undef QV_EL_VALOR

constexpr TElemento<NotaEL> kRodape[] = {
    {"Observacao", tcStr, 1, 255, 0, [](const NotaEL& c) { return TextoEL(c.n.OutrasInformacoes); }},
    {"Status", tcStr, 1, 1, 1, [](const NotaEL& c) { return TextoEL(c.p.StatusRPSToStr(c.n.StatusRps)); }},
    {"CodigoMunicipioPrestacao", tcStr, 7, 7, 0, [](const NotaEL& c) { return DigitosEL(c.n.Servico.CodigoMunicipio); }},
};

constexpr int kMaxServicos = 50;

}  // namespace

TNFSeW_EL::TNFSeW_EL(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeWClass(AOwner, ANFSe) {
  TNFSeW_EL::DefinirPadroes();
}

void TNFSeW_EL::DefinirPadroes() {
  TNFSeWClass::DefinirPadroes();
  FormatoItemListaServico = FpAOwner.ConfigGeral().Params().TemParametro("NaoFormatarItemServico")
                                ? filsComFormatacaoSemZeroEsquerda
                                : filsNaoSeAplica;
  DivAliq100 = true;
}

bool TNFSeW_EL::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  NFSe.InfID.ID = UltimosPreenchidos(qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie, 15);

  const NotaEL c{*this, FpAOwner, NFSe};
  auto raiz = CriarElemento("Rps");
  EscreverElementos<NotaEL>(*this, *raiz, "#1", kCabecalho, c);
  raiz->AppendChild(EscreverGrupo<NotaEL>(*this, "IdentificacaoRps", "#1", kIdentificacaoRps, c));

  const auto pessoa = [&](const char* tag, const char* tagId, const TIdentificacao& id,
                          std::span<const TElemento<NotaEL>> dados, const TEndereco& e, const TContato& ct) {
    auto g = CriarElemento(tag);
    g->AppendChild(EscreverGrupo<IdentificacaoEL>(*this, tagId, "#1", kIdentificacao,
                                                  {qv::text::SoDigitos(id.CpfCnpj), id.InscricaoMunicipal}));
    EscreverElementos<NotaEL>(*this, *g, "#1", dados, c);
    g->AppendChild(EscreverGrupo<EnderecoEL>(*this, "Endereco", "#1", kEndereco, {e}));
    g->AppendChild(EscreverGrupo<ContatoEL>(*this, "Contato", "#1", kContato, {ct}));
    return g;
  };
  const auto& pr = NFSe.Prestador;
  raiz->AppendChild(pessoa("DadosPrestador", "IdentificacaoPrestador", pr.IdentificacaoPrestador, kPessoaPrestador,
                           pr.Endereco, pr.Contato));
  const auto& tm = NFSe.Tomador;
  raiz->AppendChild(pessoa("DadosTomador", "IdentificacaoTomador", tm.IdentificacaoTomador, kPessoaTomador, tm.Endereco,
                           tm.Contato));
  if (!NFSe.Intermediario.RazaoSocial.empty() || !NFSe.Intermediario.Identificacao.CpfCnpj.empty())
    raiz->AppendChild(EscreverGrupo<NotaEL>(*this, "IntermediarioServico", "#1", kIntermediario, c));

  auto servicos = CriarElemento("Servicos");
  const auto& itens = NFSe.Servico.ItemServico;
  const std::span<const TElemento<ServicoEL>> linhas(kServico);
  for (int i = 0; i < itens.Count(); ++i) {
    const ServicoEL s{*this, itens[i]};
    auto servico = CriarElemento("Servico");
    EscreverElementos<ServicoEL>(*this, *servico, "#", linhas.first(6), s);
    if (auto a = AdicionarCampo(FormatoAliq, "#", "Aliquota", 1, 5, 1, Variant(AjustarAliquota(DivAliq100, itens[i].Aliquota))))
      servico->AppendChild(std::move(a));
    EscreverElementos<ServicoEL>(*this, *servico, "#", linhas.subspan(6), s);
    servicos->AppendChild(std::move(servico));
  }
  if (itens.Count() > kMaxServicos)
    AdicionarAlerta("#", "Servico", "", "Número de ocorrências maior que o máximo permitido - Máximo " +
                                           std::to_string(kMaxServicos));
  raiz->AppendChild(std::move(servicos));
  raiz->AppendChild(EscreverGrupo<NotaEL>(*this, "Valores", "#1", kValores, c));

  if (!NFSe.RpsSubstituido.Numero.empty()) {
    auto sub = CriarElemento("RpsSubstituido");
    std::string id = qv::text::SoDigitos(NFSe.RpsSubstituido.Numero) + NFSe.RpsSubstituido.Serie;
    id = id.size() >= 15 ? id.substr(0, 15) : std::string(15 - id.size(), '0') + id;
    if (auto n = AdicionarCampo(tcStr, "#1", "Id", 1, 15, 1, TextoEL(id))) sub->AppendChild(std::move(n));
    raiz->AppendChild(std::move(sub));
  }
  EscreverElementos<NotaEL>(*this, *raiz, "#1", kRodape, c);
  Document().SetRoot(std::move(raiz));
  return true;
}

namespace {

constexpr TCodigo<TSituacaoLoteRps> kSituacaoLote[] = {{sLoteNaoProcessado, "1"},
                                                      {sLoteProcessadoErro, "2"},
                                                      {sLoteProcessadoAviso, "3"},
                                                      {sLoteProcessadoSucesso, "4"}};
constexpr TCodigo<TSituacaoLoteRps> kSituacaoLoteDescr[] = {{sLoteNaoProcessado, "Lote Não Processado"},
                                                           {sLoteProcessadoErro, "Lote Processado com Erro"},
                                                           {sLoteProcessadoAviso, "Lote Processado com Aviso"},
                                                           {sLoteProcessadoSucesso, "Lote Processado com Sucesso"}};
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegime[] = {
    {retNenhum, "0"},      {retMicroempresaMunicipal, "1"},     {retEstimativa, "2"},
    {retSociedadeProfissionais, "3"}, {retCooperativa, "4"}, {retMicroempresarioIndividual, "5"},
    {retMicroempresarioEmpresaPP, "6"}};
constexpr TCodigo<TnfseSituacaoTributaria> kSituacaoTributaria[] = {{stNormal, "1"}, {stRetencao, "2"}};
constexpr TCodigo<TnfseSituacaoTributaria> kSituacaoTributariaDescr[] = {{stRetencao, "Retido"}, {stNormal, "Não Retido"}};

}  // namespace

void AplicarCodigosEL(TNFSeXProvider& Provedor) {
  auto& t = Provedor.Tabelas();
  t.SituacaoLoteRps.Linhas = kSituacaoLote;
  t.SituacaoLoteRpsDescr.Linhas = kSituacaoLoteDescr;
  t.RegimeEspecialTributacao.Linhas = kRegime;
  t.SituacaoTributaria.Linhas = kSituacaoTributaria;
  t.SituacaoTributariaDescricao.Linhas = kSituacaoTributariaDescr;
}

}  // namespace nfse::provider
