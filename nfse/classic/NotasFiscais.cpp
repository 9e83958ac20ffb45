#include "nfse/classic/NotasFiscais.h"

#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/engine/DFeUtil.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/NFSeW.h"
#include "nfse/classic/ZIRoNFSe.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <cstdio>

namespace nfse::classic {

namespace {

bool ComDeclaracao(std::string_view xml) { return qv::text::CorpoXml(xml).size() != xml.size(); }

// The text converted to a UTF-8 document with its declaration.
std::string DocumentoUtf8(const std::string& xml) { return ComDeclaracao(xml) ? xml : qv::text::ComDeclaracaoXml(xml); }


// The namespace of the provider's RPS schema for the environment.
std::string UrlDoProvedor(TConfiguracoesNFSe& conf) {
  TGeralConfNFSe& g = conf.Geral();
  const bool homologacao = conf.WebServices().Ambiente == dfeConversao::taHomologacao;
  std::string url = g.ConfigXML().NameSpace;
  qv::text::TrocaTodos(url, "%NomeURL_HP%", homologacao ? g.xNomeURL_H() : g.xNomeURL_P());
  if (g.Provedor() == proActconv202) qv::text::TrocaTodos(url, "%Ambiente%", homologacao ? "homologacao" : "nfseserv");
  return url;
}

TVersaoNFSe VersaoConfigurada(TGeralConfNFSe& g) {
  bool ok = false;
  return pnfsConversao::StrToVersaoNFSe(ok, g.ConfigXML().VersaoXML);
}

std::string Preenchido(std::string texto, std::size_t largura, char c, bool aEsquerda) {
  if (texto.size() >= largura) return texto.substr(0, largura);
  return aEsquerda ? std::string(largura - texto.size(), c) + texto : texto + std::string(largura - texto.size(), c);
}

std::string IndicadorDocumento(std::string_view digitos) {
  return digitos.size() == 11 ? "1" : digitos.size() == 14 ? "2" : "3";
}

std::string IssRetidoSP(TnfseSituacaoTributaria s) {
  switch (s) {
    case stRetencao: return "S";
    case stNormal: return "N";
    case stSubstituicao: break;
  }
  return {};
}

std::string ValorSP(Currency v) {
  char texto[48];
  std::snprintf(texto, sizeof texto, "%.2f", v.ToDouble());
  return Preenchido(qv::text::SoDigitos(texto), 15, '0', true);
}

}  // namespace

NotaFiscal::NotaFiscal(TNotasFiscais& lista)
    : FLista(lista),
      FNFSe(std::make_unique<TNFSe>()),
      FNFSeW(std::make_unique<TNFSeW>(*FNFSe)),
      FNFSeR(std::make_unique<TNFSeR>(*FNFSe)) {}

NotaFiscal::~NotaFiscal() = default;

void NotaFiscal::SetXMLOriginal(const std::string& AXML) {
  FXMLOriginal = AXML;
  FXMLAssinado = qv::text::ContemSemCaixa(AXML, "<signature") ? AXML : std::string();
}

std::string NotaFiscal::GerarXML() {
  TConfiguracoesNFSe& conf = FLista.ZIRoNFSe().Configuracoes();
  TGeralConfNFSe& g = conf.Geral();
  FNFSeW->SetLayOutXML(pnfsConversao::ProvedorToLayOutXML(g.Provedor()));
  TNFSeWClass& w = FNFSeW->NFSeWClass();
  w.Provedor = g.Provedor();
  w.Prefixo3 = g.ConfigGeral().Prefixo3;
  w.Prefixo4 = g.ConfigGeral().Prefixo4;
  w.Identificador = g.ConfigGeral().Identificador;
  w.QuebradeLinha = g.ConfigGeral().QuebradeLinha;
  w.URL = UrlDoProvedor(conf);
  w.VersaoNFSe = VersaoConfigurada(g);
  w.DefTipos = g.ConfigSchemas().DefTipos;
  w.ServicoEnviar = g.ConfigSchemas().ServicoEnviar;
  w.VersaoDados = g.ConfigXML().VersaoDados;
  w.Ambiente = conf.WebServices().Ambiente;
  w.Gerador.Opcoes.FormatoAlerta = g.FormatoAlerta();
  w.Gerador.Opcoes.RetirarAcentos = g.RetirarAcentos;
  w.Gerador.Opcoes.RetirarEspacos = g.RetirarEspacos;
  w.Gerador.Opcoes.IdentarXML = g.IdentarXML;
  dfeAuxiliar::ObterTimeZoneConf().Assign(conf.WebServices().TimeZoneConf);

  FNFSeW->GerarXml();
  SetXMLOriginal(w.Gerador.ArquivoFormatoXML);
  FXMLAssinado.clear();
  Alertas.clear();
  for (const std::string& a : w.Gerador.ListaDeAlertas) Alertas += a + "\n";
  return FXMLOriginal;
}

void NotaFiscal::GerarEAssinar(bool Assina) {
  TZIRoNFSe& owner = FLista.ZIRoNFSe();
  TConfiguracoesNFSe& conf = owner.Configuracoes();
  TGeralConfNFSe& g = conf.Geral();
  if (!owner.SSL().NumeroSerie().empty() && conf.WebServices().Ambiente == dfeConversao::taProducao &&
      !owner.OnAntesDeAssinar())
    owner.SSL().ValidarCNPJCertificado(FNFSe->Prestador.Cnpj);

  GerarXML();
  SetXMLOriginal(DocumentoUtf8(FXMLOriginal));

  const std::string& p4 = g.ConfigGeral().Prefixo4;
  const TVersaoNFSe versao = VersaoConfigurada(g);
  std::string infElement = p4 + (versao == ve110 || versao == ve200 ? "InfDeclaracaoPrestacaoServico" : "InfRps");
  std::string docElement = "Rps";
  switch (g.Provedor()) {
    case pro4R: infElement = "Rps"; break;
    case proEgoverneISS: infElement = p4 + "NotaFiscal"; break;
    case proSP:
    case proNotaBlu: infElement = "RPS", docElement = "RPS"; break;
    case proCTA: infElement = "RPS"; break;
    case proSMARAPD: infElement = "nfd", docElement = "tbnfd"; break;
    case proIPM: infElement = "nfse", docElement = "nfse"; break;
    case proGiap: infElement = "notaFiscal", docElement = "nfe"; break;
    case ProTecnos: docElement = "tcDeclaracaoPrestacaoServico"; break;
    case proInfiscv11: docElement = "infNFSe"; break;
    default: break;
  }
  const std::string idAttr = g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "ID";
  FXMLAssinado = Assina ? owner.SSL().Assinar(FXMLOriginal, docElement, infElement, "", "", "", idAttr) : FXMLOriginal;
  FXMLAssinado = FLista.CompactarTagsAssinatura(FXMLAssinado);

  if (conf.Arquivos().Salvar && !conf.Arquivos().SalvarApenasNFSeProcessadas) {
    if (!NomeArqRps.empty()) {
      owner.Gravar(NomeArqRps, FXMLAssinado);
    } else {
      NomeArqRps = CaminhoArquivoRps({}, {});
      owner.Gravar(NomeArqRps, Assina ? FXMLAssinado : FXMLOriginal);
    }
  }
}

bool NotaFiscal::LerXML(const std::string& AXML) {
  TConfiguracoesNFSe& conf = FLista.ZIRoNFSe().Configuracoes();
  TGeralConfNFSe& g = conf.Geral();
  FNFSeR->Leitor.Arquivo = AXML;
  FNFSeR->Provedor = g.Provedor();
  FNFSeR->PathIniCidades = g.PathIniCidades;
  FNFSeR->LerXml();
  FXMLOriginal = AXML;
  FXMLAssinado = qv::text::ContemSemCaixa(AXML, "<signature") ? AXML : std::string();
  return true;
}

std::string NotaFiscal::CaminhoArquivoRps(const std::string& NomeArquivo, const std::string& PathArquivo) {
  std::string nome = NomeArquivo;
  if (nome.empty()) {
    const std::string id = FLista.ZIRoNFSe().GetNumID(FNFSe.get());
    if (id.empty()) throw EZIRoNFSeException("ID Inválido. Impossível Salvar XML");
    nome = id + "-rps.xml";
  }
  std::string pasta = PathArquivo;
  if (pasta.empty()) {
    TConfiguracoesNFSe& conf = FLista.ZIRoNFSe().Configuracoes();
    const dfe::TDateTime data = conf.Arquivos().EmissaoPathNFSe ? FNFSe->DataEmissaoRps : dfe::Agora();
    pasta = conf.Arquivos().GetPathRPS(data, FNFSe->Prestador.Cnpj, FNFSe->Prestador.InscricaoEstadual);
  }
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta + nome;
}

bool NotaFiscal::GravarXML(const std::string& NomeArquivo, const std::string& PathArquivo) {
  if (FXMLOriginal.empty()) GerarXML();
  NomeArqRps = CaminhoArquivoRps(NomeArquivo, PathArquivo);
  return FLista.ZIRoNFSe().Gravar(NomeArqRps, FXMLOriginal);
}

TNotasFiscais::TNotasFiscais(TZIRoNFSe& owner) : FOwner(owner) {}
TNotasFiscais::~TNotasFiscais() = default;

NotaFiscal& TNotasFiscais::Add() { return *FItens.emplace_back(std::make_unique<NotaFiscal>(*this)); }

void TNotasFiscais::GerarNFSe() {
  for (auto& n : FItens) n->GerarXML();
}

void TNotasFiscais::Assinar(bool Assina) {
  const TnfseProvedor p = FOwner.Configuracoes().Geral().Provedor();
  for (auto& n : FItens) {
    if (p == proSP || p == proNotaBlu) GerarAssinaturaRpsSP(n->NFSe());
    n->GerarEAssinar(Assina);
  }
}

std::string TNotasFiscais::IdAttr() {
  TGeralConfNFSe& g = FOwner.Configuracoes().Geral();
  return g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "ID";
}

std::string TNotasFiscais::AssinarLote(const std::string& XMLLote, const std::string& docElemento,
                                       const std::string& infElemento, bool Assina, const std::string& SignatureNode,
                                       const std::string& SelectionNamespaces, const std::string& IdSignature) {
  XMLLoteOriginal = DocumentoUtf8(XMLLote);
  if (!Assina) return XMLLoteOriginal;
  XMLLoteAssinado = CompactarTagsAssinatura(FOwner.SSL().Assinar(XMLLoteOriginal, docElemento, infElemento,
                                                                 SignatureNode, SelectionNamespaces, IdSignature,
                                                                 IdAttr()));
  return XMLLoteAssinado;
}

void TNotasFiscais::ValidarLote(const std::string& XMLLote, const std::string& NomeArqSchema) {
  std::string erro;
  if (FOwner.SSL().Validar(XMLLote, NomeArqSchema, erro)) return;
  FErroValidacao = "Falha na validação dos dados do lote: " + NumeroLote + "\n" + Alertas;
  FErroValidacaoCompleto = FErroValidacao + "\n" + erro;
  throw EZIRoNFSeException(FOwner.Configuracoes().Geral().ExibirErroSchema ? FErroValidacaoCompleto
                                                                             : FErroValidacao);
}

std::string TNotasFiscais::CompactarTagsAssinatura(std::string xml) const {
  if (!FOwner.Configuracoes().Geral().ConfigRemover().TagTransform) return xml;
  struct Par {
    const char* elemento;
    const char* algoritmo;
  };
  static constexpr Par kPares[] = {
      {"CanonicalizationMethod", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
      {"SignatureMethod", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
      {"Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature"},
      {"Transform", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
      {"DigestMethod", "http://www.w3.org/2000/09/xmldsig#sha1"},
  };
  for (const Par& p : kPares) {
    const std::string abre = std::string("<") + p.elemento + " Algorithm=\"" + p.algoritmo + "\">";
    qv::text::TrocaTodos(xml, abre + "</" + p.elemento + ">",
                         std::string("<") + p.elemento + " Algorithm=\"" + p.algoritmo + "\" />");
  }
  return xml;
}

std::string TNotasFiscais::TextoAssinaturaRpsSP(const TNFSe& n) {
  std::string t;
  t += Preenchido(std::string(qv::text::Apara(n.Prestador.InscricaoMunicipal)), 8, '0', true);
  t += Preenchido(n.IdentificacaoRps.Serie, 5, ' ', false);
  t += Preenchido(std::string(qv::text::Apara(n.IdentificacaoRps.Numero)), 12, '0', true);
  t += dfe::FormatDateTime("yyyymmdd", n.DataEmissao);
  t += pnfsConversao::TTributacaoRPSToStr(n.TipoTributacaoRPS);
  t += n.Status == srCancelado ? "C" : "N";
  t += IssRetidoSP(n.Servico.Valores.IssRetido);
  t += ValorSP(n.Servico.Valores.ValorServicos);
  t += ValorSP(n.Servico.Valores.ValorDeducoes);
  t += Preenchido(qv::text::SoDigitos(n.Servico.ItemListaServico), 5, '0', true);
  const std::string tomador = qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj);
  t += IndicadorDocumento(tomador) + Preenchido(tomador, 14, '0', true);
  const std::string inter = qv::text::SoDigitos(n.IntermediarioServico.CpfCnpj);
  if (IndicadorDocumento(inter) != "3")
    t += IndicadorDocumento(inter) + Preenchido(inter, 14, '0', true) + IssRetidoSP(n.IntermediarioServico.IssRetido);
  return t;
}

void TNotasFiscais::GerarAssinaturaRpsSP(TNFSe& n) {
  n.Assinatura = FOwner.SSL().CalcHash(TextoAssinaturaRpsSP(n), ZIRoDFeUtil::dgstSHA1, TSSLHashOutput::outBase64, true);
}

}  // namespace nfse::classic
