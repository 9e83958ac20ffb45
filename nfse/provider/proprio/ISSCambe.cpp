#include "nfse/provider/proprio/ISSCambe.h"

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

struct NotaCb {
  INFSeXProvider& p;
  const TNFSe& n;
};

Variant TextoCb(std::string s) { return Variant(std::move(s)); }

#define QV_CB_TEXTO(Tag, Max, Ocorr, Expr) {Tag, tcStr, 1, Max, Ocorr, [](const NotaCb& c) { return TextoCb(Expr); }}
#define QV_CB_VALOR(Tag, Campo) {Tag, tcDe2, 1, 15, 1, [](const NotaCb& c) { return Variant(c.n.Servico.Valores.Campo); }}

constexpr TElemento<NotaCb> kRpsCb[] = {
    QV_CB_TEXTO("RPSNumero", 10, 1, c.n.IdentificacaoRps.Numero),
    {"RPSDataEmissao", tcDat, 1, 10, 1, [](const NotaCb& c) { return dfe::Data(c.n.DataEmissao); }},
};
constexpr TElemento<NotaCb> kPrestadorCb[] = {
    QV_CB_TEXTO("prestadorCMC", 9, 1, c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal),
};
constexpr TElemento<NotaCb> kTomadorCb[] = {
    QV_CB_TEXTO("tipoTomador", 1, 1, c.p.TipoPessoaToStr(c.n.Tomador.IdentificacaoTomador.Tipo)),
    QV_CB_TEXTO("tomadorCPFCNPJ", 14, 0, c.n.Tomador.IdentificacaoTomador.CpfCnpj),
    QV_CB_TEXTO("tomadorInscricaoEstadual", 15, 0, c.n.Tomador.IdentificacaoTomador.InscricaoEstadual),
    QV_CB_TEXTO("tomadorCMC", 9, 0, c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal),
    QV_CB_TEXTO("tomadorRazaoSocial", 60, 0, c.n.Tomador.RazaoSocial),
    QV_CB_TEXTO("tomadorLogradouro", 40, 0, c.n.Tomador.Endereco.Endereco),
    QV_CB_TEXTO("tomadorNumero", 6, 0, c.n.Tomador.Endereco.Numero),
    QV_CB_TEXTO("tomadorComplemento", 30, 0, c.n.Tomador.Endereco.Complemento),
    QV_CB_TEXTO("tomadorBairro", 40, 0, c.n.Tomador.Endereco.Bairro),
    QV_CB_TEXTO("tomadorCEP", 8, 0, qv::text::SoDigitos(c.n.Tomador.Endereco.CEP)),
    QV_CB_TEXTO("tomadorMunicipio", 9, 0, qv::text::SoDigitos(c.n.Tomador.Endereco.CodigoMunicipio)),
    QV_CB_TEXTO("tomadorUF", 2, 0, c.n.Tomador.Endereco.UF),
    QV_CB_TEXTO("tomadorEmail", 50, 0, c.n.Tomador.Contato.Email),
    {"tomadorPais", tcInt, 1, 5, 0, [](const NotaCb& c) { return Variant(c.n.Tomador.Endereco.CodigoPais); }},
};
constexpr TElemento<NotaCb> kDemaisCb[] = {
    QV_CB_TEXTO("servicoISS", 9, 1, qv::text::SoDigitos(c.n.Servico.ItemListaServico)),
    QV_CB_TEXTO("codigoObra", 15, 0, c.n.ConstrucaoCivil.CodigoObra),
    QV_CB_TEXTO("ART", 20, 0, c.n.ConstrucaoCivil.Art),
    QV_CB_TEXTO("incentivoFiscal", 5, 1, std::string("false")),
    QV_CB_TEXTO("optanteSimplesNacional", 5, 1, c.n.OptanteSimplesNacional == snSim ? "true" : "false"),
    {"aliquota", tcDe4, 1, 6, 1,
     [](const NotaCb& c) { return Variant(TNFSeWClass::AjustarAliquota(false, c.n.Servico.Valores.Aliquota)); }},
    QV_CB_TEXTO("ISSDevido", 1, 1, c.p.SituacaoTribToStr(c.n.SituacaoTrib)),
    {"paisPrestacao", tcInt, 1, 5, 0, [](const NotaCb& c) { return Variant(c.n.Servico.CodigoPais); }},
    QV_CB_TEXTO("municipioPrestacao", 9, 0, c.n.Servico.CodigoMunicipio),
    QV_CB_VALOR("servicoValor", ValorServicos),
    QV_CB_VALOR("valorBaseCalculo", BaseCalculo),
    QV_CB_TEXTO("tipoDeducao", 1, 1, std::string("1")),
    QV_CB_VALOR("valorDeducao", ValorDeducoes),
    QV_CB_VALOR("valorIR", ValorIr),
    QV_CB_VALOR("valorPIS", ValorPis),
    QV_CB_VALOR("valorCOFINS", ValorCofins),
    QV_CB_VALOR("valorCSLL", ValorCsll),
    QV_CB_VALOR("valorINSS", ValorInss),
    QV_CB_TEXTO("servicoDiscriminacao", 1400, 0, c.n.Servico.Discriminacao),
};
#undef QV_CB_TEXTO
#undef QV_CB_VALOR

using proprio::MoedaDecimal;

TXmlNode* CaminhoCb(TXmlNode* no, std::initializer_list<const char*> tags) {
  for (const char* t : tags) {
    if (!no) return nullptr;
    no = no->Childrens().FindAnyNs(t);
  }
  return no;
}

#define QV_CB_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
constexpr TLeitura<TNFSe> kPrestadorLidoCb[] = {
    QV_CB_LE("prestadorCMC", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
    QV_CB_LE("prestadorCNPJ", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_CB_LE("prestadorRazaoSocial", n.Prestador.RazaoSocial = s),
    QV_CB_LE("prestadorNomeFantasia", n.Prestador.NomeFantasia = s),
    QV_CB_LE("prestadorLogradouro", n.Prestador.Endereco.Endereco = s),
    QV_CB_LE("prestadorNumero", n.Prestador.Endereco.Numero = s),
    QV_CB_LE("prestadorComplemento", n.Prestador.Endereco.Complemento = s),
    QV_CB_LE("prestadorBairro", n.Prestador.Endereco.Bairro = s),
    QV_CB_LE("prestadorCEP", n.Prestador.Endereco.CEP = s),
    QV_CB_LE("prestadorMunicipio", n.Prestador.Endereco.CodigoMunicipio = s),
    QV_CB_LE("prestadorUF", n.Prestador.Endereco.UF = s),
    QV_CB_LE("prestadorTelefone", n.Prestador.Contato.Telefone = s),
    QV_CB_LE("prestadorEmail", n.Prestador.Contato.Email = s),
};
constexpr TLeitura<TNFSe> kTomadorLidoCb[] = {
    QV_CB_LE("tomadorCPFCNPJ", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_CB_LE("tomadorInscricaoEstadual", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_CB_LE("tomadorCMC", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_CB_LE("tomadorRazaoSocial", n.Tomador.RazaoSocial = s),
    QV_CB_LE("tomadorLogradouro", n.Tomador.Endereco.Endereco = s),
    QV_CB_LE("tomadorNumero", n.Tomador.Endereco.Numero = s),
    QV_CB_LE("tomadorComplemento", n.Tomador.Endereco.Complemento = s),
    QV_CB_LE("tomadorBairro", n.Tomador.Endereco.Bairro = s),
    QV_CB_LE("tomadorCEP", n.Tomador.Endereco.CEP = s),
    QV_CB_LE("tomadorMunicipio", n.Tomador.Endereco.CodigoMunicipio = s),
    QV_CB_LE("tomadorUF", n.Tomador.Endereco.UF = s),
    QV_CB_LE("tomadorPais", n.Tomador.Endereco.CodigoPais = qv::text::LeDigitos<int>(s).value_or(0)),
    QV_CB_LE("tomadorEmail", n.Tomador.Contato.Email = s),
};
constexpr TLeitura<TNFSe> kValoresLidosCb[] = {
    QV_CB_LE("valorDeducao", n.Servico.Valores.ValorDeducoes = MoedaDecimal(s)),
    QV_CB_LE("valorIR", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_CB_LE("valorPIS", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_CB_LE("valorCOFINS", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_CB_LE("valorCSLL", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_CB_LE("valorINSS", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_CB_LE("municipioOrgaoGerador", n.OrgaoGerador.CodigoMunicipio = s),
    QV_CB_LE("UFOrgaoGerador", n.OrgaoGerador.Uf = s),
};
#undef QV_CB_LE

}  // namespace

bool TNFSeW_ISSCambe::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = "\r\n";
  Opcoes().RetirarEspacos = false;
  FormatoAliq = tcDe4;
  DivAliq100 = false;
  ListaDeAlertas.clear();
  Document().Clear();
  const NotaCb c{FpAOwner, NFSe};
  auto raiz = CriarElemento("declaracaoPrestacaoServico");
  if (!NFSe.IdentificacaoRps.Numero.empty()) raiz->AppendChild(EscreverGrupo<NotaCb>(*this, "RPS", "#1", kRpsCb, c));
  raiz->AppendChild(EscreverGrupo<NotaCb>(*this, "dadosPrestador", "#1", kPrestadorCb, c));
  raiz->AppendChild(EscreverGrupo<NotaCb>(*this, "dadosTomador", "#1", kTomadorCb, c));
  raiz->AppendChild(EscreverGrupo<NotaCb>(*this, "demaisDados", "#1", kDemaisCb, c));
  Document().SetRoot(std::move(raiz));
  return true;
}

bool TNFSeR_ISSCambe::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = Arquivo.find("DadosNFSe") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_ISSCambe::LerXmlNfse(TXmlNode* Raiz) {
  TXmlNode* nfse = CaminhoCb(Raiz, {"ListaDadosNFSeInfo", "DadosNFSe", "EspelhoXML", "NFSe"});
  if (!nfse) return true;
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  if (TXmlNode* id = nfse->Childrens().FindAnyNs("identificacaoNFSe")) {
    n.Numero = TextoFilho(id, "numero");
    n.CodigoVerificacao = TextoFilho(id, "codigoVerificacao");
    std::string link = TextoFilho(id, "linkImpressao");
    qv::text::TrocaTodos(link, "&amp;", "&");
    n.Link = link;
    const std::string data = TextoFilho(id, "dataEmissao");
    n.DataEmissao = data.empty() ? 0 : XmlBase::LerDataHora(data);
    const std::string ano = TextoFilho(id, "anoCompetencia"), mes = TextoFilho(id, "mesCompetencia");
    if (ano.size() == 4 && qv::text::TodosDigitos(ano) && !mes.empty() && qv::text::TodosDigitos(mes))
      n.Competencia = dfe::EncodeDateTime(qv::text::LeInteiro<int>(ano).value_or(0), qv::text::LeInteiro<int>(mes).value_or(0), 1, 0, 0, 0);
    n.dhRecebimento = dfe::Agora();
    n.SituacaoNfse = snNormal;
  }
  if (TXmlNode* s = nfse->Childrens().FindAnyNs("substituicaoNFSe")) {
    n.NfseSubstituidora = TextoFilho(s, "NFSeSubstituta");
    n.NfseSubstituida = TextoFilho(s, "NFSeSubstituida");
  }
  if (TXmlNode* dados = nfse->Childrens().FindAnyNs("dadosNFSe")) {
    const auto municipio = [this](TEndereco& e) {
      std::string uf, nome;
      const bool numero = !e.CodigoMunicipio.empty() && qv::text::TodosDigitos(e.CodigoMunicipio);
      BuscarMunicipioNoIni(numero ? qv::text::LeInteiro<int>(e.CodigoMunicipio).value_or(0) : 0, uf, nome);
      e.xMunicipio = nome;
      if (e.UF.empty()) e.UF = uf;
    };
    if (TXmlNode* p = dados->Childrens().FindAnyNs("dadosPrestador")) {
      LerElementos<TNFSe>(p, kPrestadorLidoCb, n);
      municipio(n.Prestador.Endereco);
    }
    if (TXmlNode* t = dados->Childrens().FindAnyNs("dadosTomador")) {
      bool ok = false;
      n.Tomador.IdentificacaoTomador.Tipo = FpAOwner.StrToTipoPessoa(ok, TextoFilho(t, "tipoTomador"));
      LerElementos<TNFSe>(t, kTomadorLidoCb, n);
      municipio(n.Tomador.Endereco);
      n.Servico.CodigoMunicipio = n.Tomador.Endereco.CodigoMunicipio;
    }
  }
  if (TXmlNode* d = nfse->Childrens().FindAnyNs("demaisDados")) {
    n.OptanteSimplesNacional = TextoFilho(d, "optanteSimplesNacional") == "true" ? snSim : snNao;
    n.IncentivadorCultural = TextoFilho(d, "incentivoFiscal") == "true" ? snSim : snNao;
    n.Servico.ItemListaServico = FormatarCodigoItemLido(TextoFilho(d, "servicoISS"));
    n.Servico.xItemListaServico = DescricaoDoItemServico(n.Servico.ItemListaServico);
    n.Servico.Discriminacao = abrasf::TrocarSemCaixa(TextoFilho(d, "servicoDiscriminacao"), FpQuebradeLinha, "\r\n");
    ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
    auto& vn = n.ValoresNfse;
    vn.ValorLiquidoNfse = MoedaDecimal(TextoFilho(d, "servicoValor"));
    vn.BaseCalculo = MoedaDecimal(TextoFilho(d, "valorBaseCalculo"));
    vn.Aliquota = proprio::NumeroDecimal(TextoFilho(d, "aliquota")) * 100;
    vn.ValorIss = MoedaDecimal(TextoFilho(d, "valorISS"));
    v.ValorServicos = vn.ValorLiquidoNfse;
    v.BaseCalculo = vn.BaseCalculo;
    v.Aliquota = vn.Aliquota;
    v.ValorIss = vn.ValorIss;
    LerElementos<TNFSe>(d, kValoresLidosCb, n);
    v.IssRetido = TextoFilho(d, "ISSRetido") == "false" ? stNormal : stRetencao;
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse = MoedaDecimal(TextoFilho(d, "valorLiquidoNFSe"));
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    n.Servico.CodigoMunicipio = TextoFilho(d, "municipioPrestacao");
    const std::string inc = TextoFilho(d, "municipioIncidencia");
    n.Servico.MunicipioIncidencia = qv::text::LeDigitos<int>(inc).value_or(0);
    n.OutrasInformacoes = abrasf::TrocarSemCaixa(TextoFilho(d, "outrasInformacoes"), FpQuebradeLinha, "\r\n");
    bool ok = false;
    n.SituacaoTrib = FpAOwner.StrToSituacaoTrib(ok, TextoFilho(d, "ISSDevido"));
  }
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

namespace {

constexpr TCodigo<TTipoPessoa> kTipoPessoaCb[] = {
    {tpPJdoMunicipio, "1"}, {tpPJforaMunicipio, "2"}, {tpPF, "3"}, {tpPFNaoIdentificada, "4"}, {tpPJforaPais, "5"}};
constexpr TCodigo<TSituacaoTrib> kSituacaoTribCb[] = {{tsTributadaNoPrestador, "1"}, {tsFixo, "2"},
                                                      {tsTibutadaNoTomador, "3"},    {tsOutroMunicipio, "4"},
                                                      {tsIsenta, "5"},               {tsImune, "5"},
                                                      {tsNaoTributada, "6"}};

}  // namespace

void TNFSeProviderISSCambe::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarFaixaNfse = true;
  AplicarSchemaUnico("nfse-cambe-schema-v1_0.xsd");
  GetConfigSchemas().Validar = false;
  Tabelas().TipoPessoa.Linhas = kTipoPessoaCb;
  Tabelas().SituacaoTrib.Linhas = kSituacaoTribCb;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderISSCambe::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_ISSCambe>(*this, aNFSe);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderISSCambe::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_ISSCambe>(*this, aNFSe);
}
std::unique_ptr<TNFSeXWebservice> TNFSeProviderISSCambe::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceISSCambe>(Componente(), aMetodo, url, "POST", "text/xml");
}

void TNFSeProviderISSCambe::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = Params.Xml;
}

void TNFSeProviderISSCambe::MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  const std::string cmc = qv::text::SoDigitos(Configuracoes().Geral().Emitente.InscMun);
  const std::string prestador = PreencherModelo("<dadosPrestador><prestadorCMC>%C%</prestadorCMC></dadosPrestador>", {{"C", cmc}});
  if (inf.tpConsulta == tcPorFaixa) {
    if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X105");
    if (inf.NumeroFinNFSe.empty()) return proprio::ErroMotor(Response, "X106");
    Response.Metodo = tmConsultarNFSePorFaixa;
    Response.ArquivoEnvio = PreencherModelo(
                                "<servicosTomados>2</servicosTomados><faixaNumero><numeroInicial>%I%</numeroInicial>"
                                "<numeroFinal>%F%</numeroFinal><tipoFaixa>1</tipoFaixa></faixaNumero>",
                                {{"I", inf.NumeroIniNFSe}, {"F", inf.NumeroFinNFSe}}) +
                            prestador;
    return;
  }
  Response.Metodo = tmConsultarNFSePorFaixa;
  std::string datas;
  if (inf.DataInicial > 0 && inf.DataFinal > 0)
    datas = "<faixaData><dataInicial>" + dfe::FormatDateTime("yyyy-mm-dd", inf.DataInicial) + "</dataInicial><dataFinal>" +
            dfe::FormatDateTime("yyyy-mm-dd", inf.DataFinal) + "</dataFinal><tipoFaixa>1</tipoFaixa></faixaData>";
  Response.ArquivoEnvio = "<servicosTomados>2</servicosTomados>" + datas + prestador;
}

void TNFSeProviderISSCambe::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                 const std::string& AListTag, const std::string& AMessageTag) {
  TXmlNode* lista = Raiz ? Raiz->Childrens().FindAnyNs(AListTag) : nullptr;
  if (!lista) return;
  for (TXmlNode* m : lista->Childrens().FindAllAnyNs(AMessageTag)) {
    const std::string texto = TextoFilho(m, "Mensagem");
    if (texto.empty()) continue;
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(m, "Codigo");
    e.Descricao = texto;
    e.Correcao = TextoFilho(m, "Correcao");
  }
}

void TNFSeProviderISSCambe::LerResposta(TNFSeWebserviceResponse& Response, bool Emissao) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ListaMensagemRetorno", "MensagemRetorno");
    TXmlNode* id = CaminhoCb(raiz, {"ListaDadosNFSeInfo", "DadosNFSe", "EspelhoXML", "NFSe", "identificacaoNFSe"});
    if (!id) {
      if (Response.Erros.Count() == 0) {
        auto& e = Response.Erros.New();
        e.Codigo = "X999";
        e.Descricao = raiz->LocalName() + " sem o elemento identificacaoNFSe";
      }
      return;
    }
    Response.NumeroNota = TextoFilho(id, "numero");
    std::string link = TextoFilho(id, "linkImpressao");
    qv::text::TrocaTodos(link, "&amp;", "&");
    Response.Link = link;
    // One declaration goes per call: the note the emission answers is the one sent, not a new one.
    GravarArquivoNota(GuardarNotaRetornada(Response.NumeroNota, {}, raiz->OuterXml(), Emissao));
  });
}

void TNFSeProviderISSCambe::LerRespostaEmite(TNFSeEmiteResponse& Response) { LerResposta(Response, true); }
void TNFSeProviderISSCambe::LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  LerResposta(Response, false);
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceISSCambe::Cabecalho() const {
  const auto& e = FPConfiguracoes.Geral().Emitente;
  return PreencherModelo("<auth:authentication xmlns:auth=\"%Ns%\"><auth:username>%U%</auth:username><auth:password>%S%"
                         "</auth:password><auth:CNPJ>%C%</auth:CNPJ></auth:authentication>",
                         {{"Ns", kNameSpaceSegurancaCambe}, {"U", e.WSUser}, {"S", e.WSSenha}, {"C", qv::text::SoDigitos(e.CNPJ)}});
}

std::string TNFSeXWebserviceISSCambe::GerarNFSe(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return ExecutarComCabecalhoSoap("", std::string("<GeracaoNFSeRequest xmlns=\"") + kNameSpaceEsquemaCambe + "\">" + AMSG +
                                          "</GeracaoNFSeRequest>",
                                  Cabecalho(), {}, {});
}

std::string TNFSeXWebserviceISSCambe::ConsultarNFSePorFaixa(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return ExecutarComCabecalhoSoap("", std::string("<ConsultarNFSeRequest xmlns=\"") + kNameSpaceEsquemaCambe + "\">" + AMSG +
                                          "</ConsultarNFSeRequest>",
                                  Cabecalho(), {}, {});
}

std::string TNFSeXWebserviceISSCambe::TratarXmlRetornado(const std::string& aXML) {
  std::string r = unidades::DecodificarEntidades(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
  r = XmlBase::RemoverPrefixosDesnecessarios(r);
  qv::text::TrocaTodos(r, "&", "&amp;");
  return r;
}

}  // namespace nfse::provider
