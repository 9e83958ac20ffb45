#include "nfse/provider/proprio/Giap.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverGrupo;
using proprio::LerElementos;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

struct NotaGp {
  INFSeXProvider& p;
  const TNFSe& n;
  const std::string& quebra;
};

Variant TextoGp(std::string s) { return Variant(std::move(s)); }
Variant InteiroGp(const std::string& s) {
  const std::string d(qv::text::Apara(s));
  return Variant(qv::text::LeDigitos<long long>(d).value_or(0));
}
std::string ComQuebraGp(std::string s, const std::string& quebra) {
  qv::text::TrocaTodos(s, ";", quebra);
  return s;
}

#define QV_GP_TEXTO(Tag, Max, Ocorr, Expr) {Tag, tcStr, 1, Max, Ocorr, [](const NotaGp& c) { return TextoGp(Expr); }}
#define QV_GP_VALOR(Tag, Campo) {Tag, tcDe2, 1, 15, 1, [](const NotaGp& c) { return Variant(c.n.Servico.Valores.Campo); }}

constexpr TElemento<NotaGp> kPrestadorGp[] = {
    QV_GP_TEXTO("dataEmissao", 21, 1, c.n.DataEmissaoRps <= 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy", c.n.DataEmissaoRps)),
    QV_GP_TEXTO("im", 11, 1, c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal),
    {"numeroRps", tcInt, 1, 11, 1, [](const NotaGp& c) { return InteiroGp(c.n.IdentificacaoRps.Numero); }},
    QV_GP_TEXTO("numeroNota", 11, 0, c.n.Numero),
    QV_GP_TEXTO("codigoVerificacao", 11, 0, c.n.CodigoVerificacao),
    QV_GP_TEXTO("link", 11, 0, c.n.Link),
};
constexpr TElemento<NotaGp> kServicoGp[] = {
    QV_GP_TEXTO("bairro", 25, 1, c.n.Servico.Endereco.Bairro),
    QV_GP_TEXTO("cep", 9, 1, c.n.Servico.Endereco.CEP),
    QV_GP_TEXTO("cidade", 30, 1, c.n.Servico.Endereco.xMunicipio),
    QV_GP_TEXTO("complemento", 30, 0, c.n.Servico.Endereco.Complemento),
    QV_GP_TEXTO("logradouro", 50, 1, c.n.Servico.Endereco.Endereco),
    QV_GP_TEXTO("numero", 10, 1, c.n.Servico.Endereco.Numero),
    QV_GP_TEXTO("pais", 9, 1, c.n.Servico.Endereco.xPais),
    QV_GP_TEXTO("uf", 2, 1, c.n.Servico.Endereco.UF),
};
constexpr TElemento<NotaGp> kTomadorGp[] = {
    QV_GP_TEXTO("bairro", 25, 1, c.n.Tomador.Endereco.Bairro),
    QV_GP_TEXTO("cep", 9, 1, c.n.Tomador.Endereco.CEP),
    QV_GP_TEXTO("cidade", 50, 1, c.n.Tomador.Endereco.xMunicipio),
    QV_GP_TEXTO("complemento", 30, 0, c.n.Tomador.Endereco.Complemento),
    QV_GP_TEXTO("documento", 14, 1, qv::text::SoDigitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj)),
    QV_GP_TEXTO("email", 14, 1, c.n.Tomador.Contato.Email),
    QV_GP_TEXTO("ie", 14, 0, qv::text::SoDigitos(c.n.Tomador.IdentificacaoTomador.InscricaoEstadual)),
    QV_GP_TEXTO("logradouro", 50, 1, c.n.Tomador.Endereco.Endereco),
    QV_GP_TEXTO("nomeTomador", 120, 1, c.n.Tomador.RazaoSocial),
    QV_GP_TEXTO("numero", 10, 1, c.n.Tomador.Endereco.Numero),
    QV_GP_TEXTO("pais", 9, 1, c.n.Tomador.Endereco.xPais),
    QV_GP_TEXTO("tipoDoc", 1, 1, qv::text::SoDigitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj).size() == 11 ? "F" : "J"),
    QV_GP_TEXTO("uf", 2, 1, c.n.Tomador.Endereco.UF),
};
constexpr TElemento<NotaGp> kDetalheAntesGp[] = {
    QV_GP_VALOR("cofins", ValorCofins), QV_GP_VALOR("csll", ValorCsll),
    QV_GP_VALOR("deducaoMaterial", ValorDeducoes), QV_GP_VALOR("descontoIncondicional", DescontoIncondicionado),
    QV_GP_VALOR("inss", ValorInss), QV_GP_VALOR("ir", ValorIr),
    QV_GP_TEXTO("issRetido", 1, 1, c.p.SituacaoTributariaToStr(c.n.Servico.Valores.IssRetido)),
};
constexpr TElemento<NotaGp> kDetalheDepoisGp[] = {
    QV_GP_TEXTO("obs", 4000, 1, ComQuebraGp(c.n.OutrasInformacoes, c.quebra)),
    QV_GP_VALOR("pisPasep", ValorPis),
};
constexpr TElemento<NotaGp> kItemGp[] = {
    QV_GP_VALOR("aliquota", Aliquota),
    {"cnae", tcInt, 1, 8, 0, [](const NotaGp& c) { return InteiroGp(qv::text::SoDigitos(c.n.Servico.CodigoCnae)); }},
    {"codigo", tcInt, 1, 4, 1, [](const NotaGp& c) { return InteiroGp(qv::text::SoDigitos(c.n.Servico.ItemListaServico)); }},
    QV_GP_TEXTO("descricao", 4000, 1, ComQuebraGp(c.n.Servico.Discriminacao, c.quebra)),
    QV_GP_VALOR("valor", ValorServicos),
};
#undef QV_GP_TEXTO
#undef QV_GP_VALOR

using proprio::MoedaDecimal;

#define QV_GP_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
constexpr TLeitura<TNFSe> kPrestadorLidoGp[] = {
    QV_GP_LE("dataEmissao", n.DataEmissao = n.Competencia = proprio::DataHoraBr(s, {})),
    QV_GP_LE("numeroNota", n.Numero = s),
    QV_GP_LE("numeroRps", n.IdentificacaoRps.Numero = s; n.IdentificacaoRps.Serie.clear(); n.IdentificacaoRps.Tipo = trRPS),
    QV_GP_LE("codigoVerificacao", n.CodigoVerificacao = s),
    QV_GP_LE("link", n.Link = s),
    QV_GP_LE("im", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
};
constexpr TLeitura<TNFSe> kServicoLidoGp[] = {
    QV_GP_LE("logradouro", n.Servico.Endereco.Endereco = s), QV_GP_LE("numero", n.Servico.Endereco.Numero = s),
    QV_GP_LE("bairro", n.Servico.Endereco.Bairro = s),       QV_GP_LE("complemento", n.Servico.Endereco.Complemento = s),
    QV_GP_LE("cidade", n.Servico.Endereco.xMunicipio = s),   QV_GP_LE("uf", n.Servico.Endereco.UF = s),
    QV_GP_LE("cep", n.Servico.Endereco.CEP = s),             QV_GP_LE("pais", n.Servico.Endereco.xPais = s),
};
constexpr TLeitura<TNFSe> kTomadorLidoGp[] = {
    QV_GP_LE("nomeTomador", n.Tomador.RazaoSocial = s; n.Tomador.IdentificacaoTomador.InscricaoMunicipal.clear()),
    QV_GP_LE("documento", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_GP_LE("ie", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_GP_LE("logradouro", n.Tomador.Endereco.Endereco = s; n.Tomador.Endereco.TipoLogradouro.clear()),
    QV_GP_LE("numero", n.Tomador.Endereco.Numero = s),
    QV_GP_LE("complemento", n.Tomador.Endereco.Complemento = s),
    QV_GP_LE("bairro", n.Tomador.Endereco.Bairro = s; n.Tomador.Endereco.TipoBairro.clear()),
    QV_GP_LE("cidade", n.Tomador.Endereco.xMunicipio = s; n.Tomador.Endereco.CodigoMunicipio = "0"),
    QV_GP_LE("uf", n.Tomador.Endereco.UF = s),
    QV_GP_LE("cep", n.Tomador.Endereco.CEP = s),
    QV_GP_LE("email", n.Tomador.Contato.Email = s; n.Tomador.Contato.Telefone.clear()),
};
constexpr TLeitura<TNFSe> kDetalheLidoGp[] = {
    QV_GP_LE("Aliquota", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_GP_LE("pisPasep", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_GP_LE("cofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_GP_LE("inss", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_GP_LE("ir", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_GP_LE("csll", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_GP_LE("deducaoMaterial", n.Servico.Valores.ValorDeducoes = MoedaDecimal(s)),
    QV_GP_LE("descontoIncondicional", n.Servico.Valores.DescontoIncondicionado = MoedaDecimal(s)),
};
constexpr TLeitura<TNFSe> kItemLidoGp[] = {
    QV_GP_LE("cnae", n.Servico.CodigoCnae = s),
    QV_GP_LE("codigo", n.Servico.ItemListaServico = s),
    QV_GP_LE("aliquota", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_GP_LE("valor", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
};
#undef QV_GP_LE

constexpr TCodigo<TnfseSituacaoTributaria> kRetencaoGp[] = {{stRetencao, "1"}, {stNormal, "0"}};
constexpr TCodigo<TnfseSituacaoTributaria> kRetencaoDescrGp[] = {{stRetencao, "1 - Sim"}, {stNormal, "0 - Não"}};

TXmlNode* GrupoGp(TXmlNode* no, const char* tag) { return no ? no->Childrens().FindAnyNs(tag) : nullptr; }

// The attribute of that name, else the text of the child element of that name.
std::string AtributoOuFilhoGp(TXmlNode* no, const char* nome) {
  // The node's attribute cursor is walked to its end, so the next look-up starts afresh.
  dfe::TXmlAttribute* a = nullptr;
  std::string r;
  bool achou = false;
  while (no->GetNextAttribute(a))
    if (!achou && a->Name() == nome) {
      r = std::string(qv::text::Apara(a->Content()));
      achou = true;
    }
  return achou ? r : TextoFilho(no, nome);
}

}  // namespace

bool TNFSeW_Giap::GerarXml() {
  DefinirPadroes();
  Opcoes().DecimalChar = '.';
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const NotaGp c{FpAOwner, NFSe, FpAOwner.ConfigGeral().QuebradeLinha};
  auto raiz = CriarElemento("notaFiscal");
  raiz->AppendChild(EscreverGrupo<NotaGp>(*this, "dadosPrestador", "#1", kPrestadorGp, c));
  raiz->AppendChild(EscreverGrupo<NotaGp>(*this, "dadosServico", "#1", kServicoGp, c));
  raiz->AppendChild(EscreverGrupo<NotaGp>(*this, "dadosTomador", "#1", kTomadorGp, c));
  auto detalhe = EscreverGrupo<NotaGp>(*this, "detalheServico", "#1", kDetalheAntesGp, c);
  detalhe->AppendChild(EscreverGrupo<NotaGp>(*this, "item", "#1", kItemGp, c));
  proprio::EscreverElementos<NotaGp>(*this, *detalhe, "#1", kDetalheDepoisGp, c);
  raiz->AppendChild(std::move(detalhe));
  Document().SetRoot(std::move(raiz));
  return true;
}

bool TNFSeR_Giap::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = Arquivo.find("notaFiscal") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  LerXmlNfse(raiz);
  Document().Clear();
  return true;
}

bool TNFSeR_Giap::LerXmlNfse(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  n.SituacaoNfse = snNormal;
  LerElementos<TNFSe>(GrupoGp(Raiz, "dadosPrestador"), kPrestadorLidoGp, n);
  n.InfID.ID = qv::text::SoDigitos(n.Numero);
  LerElementos<TNFSe>(GrupoGp(Raiz, "dadosServico"), kServicoLidoGp, n);
  LerElementos<TNFSe>(GrupoGp(Raiz, "dadosTomador"), kTomadorLidoGp, n);
  TXmlNode* d = GrupoGp(Raiz, "detalheServico");
  if (!d) return true;
  LerElementos<TNFSe>(d, kDetalheLidoGp, n);
  bool ok = false;
  v.IssRetido = FpAOwner.StrToSituacaoTributaria(ok, TextoFilho(d, "issRetido"));
  v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = 0;
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  if (d->Childrens().FindAnyNs("obs"))
    n.OutrasInformacoes = abrasf::TrocarSemCaixa(TextoFilho(d, "obs"), FpQuebradeLinha, "\r\n");
  if (TXmlNode* i = GrupoGp(d, "item")) {
    LerElementos<TNFSe>(i, kItemLidoGp, n);
    if (i->Childrens().FindAnyNs("descricao")) {
      n.Servico.Discriminacao = abrasf::TrocarSemCaixa(TextoFilho(i, "descricao"), FpQuebradeLinha, "\r\n");
      ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
    }
  }
  v.ValorIss = Currency::FromDouble(v.ValorServicos.ToDouble() * v.Aliquota / 100);
  v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
  v.BaseCalculo = v.ValorLiquidoNfse;
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

void TNFSeProviderGiap::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.QuebradeLinha = "\r\n";
  g.UseCertificateHTTP = false;
  g.UseAuthorizationHeader = true;
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaLote = false;
  g.ConsultaNFSe = false;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerChaveAutorizacao = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  AplicarNameSpaceMensagens("");
  auto& m = GetConfigMsgDados();
  m.XmlRps.InfElemento = m.LoteRps.InfElemento = "notaFiscal";
  m.XmlRps.DocElemento = m.LoteRps.DocElemento = "nfe";
  GetConfigSchemas().Validar = false;
  Tabelas().SituacaoTributaria.Linhas = kRetencaoGp;
  Tabelas().SituacaoTributariaDescricao.Linhas = kRetencaoDescrGp;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderGiap::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Giap>(*this, aNFSe);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderGiap::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Giap>(*this, aNFSe);
}
std::unique_ptr<TNFSeXWebservice> TNFSeProviderGiap::NovoClienteWebService(TMetodo aMetodo) {
  return NovoCliente(aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()));
}
std::unique_ptr<TNFSeXWebservice> TNFSeProviderGiap::NovoCliente(TMetodo aMetodo, const std::string& Url) {
  return std::make_unique<TNFSeXWebserviceGiap>(Componente(), aMetodo, Url, "POST", "application/xml");
}
std::unique_ptr<TNFSeWClass> TNFSeProviderIntertec::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Intertec>(*this, aNFSe);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderIntertec::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Intertec>(*this, aNFSe);
}
std::unique_ptr<TNFSeXWebservice> TNFSeProviderIntertec::NovoCliente(TMetodo aMetodo, const std::string& Url) {
  return std::make_unique<TNFSeXWebserviceIntertec>(Componente(), aMetodo, Url, "POST", "application/xml");
}

void TNFSeProviderGiap::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = "<nfe>" + Params.Xml + "</nfe>";
}

void TNFSeProviderGiap::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string&,
                                             const std::string&) {
  TXmlNode* nota = GrupoGp(Raiz, "notaFiscal");
  if (!nota) return;
  const std::string status = TextoFilho(nota, "statusEmissao");
  if (!status.empty() && qv::text::TodosDigitos(status) && qv::text::LeInteiro<int>(status).value_or(0) == 200) return;
  for (TXmlNode* m : nota->Childrens().FindAllAnyNs("messages")) {
    auto& e = Response.Erros.New();
    e.Codigo = AtributoOuFilhoGp(m, "code");
    e.Descricao = AtributoOuFilhoGp(m, "message");
  }
}

void TNFSeProviderGiap::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "");
    if (Response.Erros.Count() > 0) return;
    const auto notas = raiz->Childrens().FindAllAnyNs("notaFiscal");
    if (notas.empty()) return proprio::ErroMotor(Response, "X203");
    auto& lista = Componente().NotasFiscais();
    for (TXmlNode* n : notas) {
      Response.NumeroNota = TextoFilho(n, "numeroNota");
      Response.CodigoVerificacao = TextoFilho(n, "codigoVerificacao");
      Response.Situacao = TextoFilho(n, "statusEmissao");
      std::string link = TextoFilho(n, "link");
      qv::text::TrocaTodos(link, "&amp;", "&");
      Response.Link = link;
      Response.NumeroRps = TextoFilho(n, "numeroRps");
      auto& r = Response.Resumos.New();
      r.NumeroNota = Response.NumeroNota;
      r.CodigoVerificacao = Response.CodigoVerificacao;
      r.NumeroRps = Response.NumeroRps;
      r.Link = Response.Link;
      r.Situacao = Response.Situacao;
      // The reply names the note only: the sent RPS, now with its number, code and link, is what is kept.
      TNotaFiscal* nota = lista.NotaRetornada(Response.NumeroNota, Response.NumeroRps);
      if (!nota) {
        GravarArquivoNota(GuardarXmlNotaRetornada(nullptr, n->OuterXml()));
        continue;
      }
      auto& f = nota->NFSe();
      f.Numero = Response.NumeroNota;
      f.CodigoVerificacao = Response.CodigoVerificacao;
      f.Link = Response.Link;
      f.IdentificacaoRps.Numero = Response.NumeroRps;
      const std::string xml = nota->GerarXML();
      GravarArquivoNota(GuardarXmlNotaRetornada(nota, xml));
    }
  });
}

void TNFSeProviderGiap::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.CodigoVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
  Response.ArquivoEnvio = PreencherModelo(
      "<consulta><inscricaoMunicipal>%IM%</inscricaoMunicipal><codigoVerificacao>%C%</codigoVerificacao></consulta>",
      {{"IM", qv::text::SoDigitos(Configuracoes().Geral().Emitente.InscMun)}, {"C", Response.CodigoVerificacao}});
}

void TNFSeProviderGiap::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "");
    if (Response.Erros.Count() > 0) return;
    Response.CodigoVerificacao = TextoFilho(raiz, "codigoVerificacao");
    const std::string existe = TextoFilho(raiz, "notaExiste");
    if (existe == "Sim") {
      Response.DescSituacao = "Nota Autorizada";
    } else if (existe == "Cancelada") {
      Response.DescSituacao = "Nota Cancelada";
      Response.Cancelamento->DataHora = proprio::DataHoraBr(TextoFilho(raiz, "dataCancelamento"), {});
      Response.Cancelamento->Motivo = "Nota Cancelada";
    } else {
      Response.DescSituacao = "Nota não Encontrada";
    }
    Response.NumeroNota = TextoFilho(raiz, "numeroNota");
    Response.Link = TextoFilho(raiz, "wsLink");
  });
}

void TNFSeProviderGiap::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.CodCancelamento.empty()) return proprio::ErroMotor(Response, "X109");
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  Response.ArquivoEnvio = PreencherModelo(
      "<nfe><cancelaNota><codigoMotivo>%M%</codigoMotivo><numeroNota>%N%</numeroNota></cancelaNota></nfe>",
      {{"M", inf.CodCancelamento}, {"N", inf.NumeroNFSe}});
}

void TNFSeProviderGiap::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "");
    Response.NumeroLote = TextoFilho(raiz, "NumeroLote");
    if (!raiz->Childrens().FindAnyNs("notaFiscal")) proprio::ErroMotor(Response, "X203");
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

void TNFSeXWebserviceGiap::IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) {
  const auto& e = FPConfiguracoes.Geral().Emitente;
  SemAutorizacao(Header);
  Header.push_back("Authorization: " + e.InscMun + "-" + e.WSChaveAutoriz);
  Header.push_back("postman-token: " + e.WSChaveAutoriz);
}

#define QV_GIAP_SERVICO(Nome)                                                             \
  std::string TNFSeXWebserviceGiap::Nome(const std::string&, const std::string& AMSG) { \
    FPMsgOrig = AMSG;                                                                     \
    return Executar("", AMSG, {}, {});                                                    \
  }
QV_GIAP_SERVICO(Recepcionar)
QV_GIAP_SERVICO(ConsultarNFSePorRps)
QV_GIAP_SERVICO(Cancelar)
#undef QV_GIAP_SERVICO

std::string TNFSeXWebserviceGiap::TratarXmlRetornado(const std::string& aXML) {
  std::string r;
  if (aXML.find('<') == std::string::npos || aXML.find('>') == std::string::npos) {
    // A plain-text answer is the service's message: it becomes one of the layout's message records.
    return unidades::DecodificarEntidades("<nfeReposta><notaFiscal><messages><code></code><message>" +
                                          dfeAuxiliar::EscaparXML(aXML) +
                                          "</message><Correcao></Correcao></messages></notaFiscal></nfeReposta>");
  }
  r = unidades::DecodificarEntidades(TNFSeXWebserviceNoSoap::TratarXmlRetornado(aXML));
  r = qv::text::SemDeclaracaoXml(r);
  r = XmlBase::RemoverEspacosEntreTags(r);
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  qv::text::TrocaTodos(r, "&", "&amp;");
  return std::string(qv::text::Apara(r));
}

}  // namespace nfse::provider
