#include "nfse/provider/proprio/Siappa.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::LerElementos;
using proprio::TElemento;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

struct NotaSp {
  const TNFSeW_Siappa& w;
  const TNFSe& n;
  bool homologacao;
};

Variant TextoSp(std::string s) { return Variant(std::move(s)); }
bool ForaDoMunicipioSp(const NotaSp& c) {
  return c.n.Tomador.Endereco.CodigoMunicipio != c.n.Prestador.Endereco.CodigoMunicipio;
}

#define QV_SP_TEXTO(Tag, Min, Max, Oc, Expr) {Tag, tcStr, Min, Max, Oc, [](const NotaSp& c) { return TextoSp(Expr); }}
#define QV_SP_VALOR(Tag, Max, Oc, Expr) {Tag, tcDe2, 1, Max, Oc, [](const NotaSp& c) { return Variant(Expr); }}

constexpr TElemento<NotaSp> kNotaSp[] = {
    QV_SP_TEXTO("ws_001_in_prest_insc_seq", 1, 8, 1, c.w.Usuario),
    QV_SP_TEXTO("ws_001_in_prest_cnpj", 14, 14, 1, qv::text::SoDigitos(c.n.Prestador.IdentificacaoPrestador.CpfCnpj)),
    QV_SP_TEXTO("ws_001_in_prest_ws_senha", 1, 20, 1, c.w.Senha),
    QV_SP_TEXTO("ws_001_in_prest_ws_token", 1, 20, 1, c.w.TokenObtido.empty() ? c.w.ChaveAutoriz : c.w.TokenObtido),
    QV_SP_TEXTO("ws_001_in_tom_nat", 1, 1, 1,
                qv::text::SoDigitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj).size() < 12 ? "F" : "J"),
    QV_SP_TEXTO("ws_001_in_tom_cpf_cnpj", 11, 14, 1, qv::text::SoDigitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj)),
    QV_SP_TEXTO("ws_001_in_tom_nome_rso", 1, 50, 1, c.n.Tomador.RazaoSocial),
    QV_SP_TEXTO("ws_001_in_tom_end_log_tip", 1, 3, 1, c.n.Tomador.Endereco.TipoLogradouro),
    QV_SP_TEXTO("ws_001_in_tom_end_log_des", 1, 50, 1, c.n.Tomador.Endereco.Endereco),
    QV_SP_TEXTO("ws_001_in_tom_end_nro", 1, 5, 1, c.n.Tomador.Endereco.Numero),
    QV_SP_TEXTO("ws_001_in_tom_end_compl", 1, 20, 1, c.n.Tomador.Endereco.Complemento),
    QV_SP_TEXTO("ws_001_in_tom_end_bairro", 1, 20, 1, c.n.Tomador.Endereco.Bairro),
    QV_SP_TEXTO("ws_001_in_tom_end_cidade", 1, 50, 1, c.n.Tomador.Endereco.xMunicipio),
    QV_SP_TEXTO("ws_001_in_tom_end_uf", 2, 2, 1, c.n.Tomador.Endereco.UF),
    QV_SP_TEXTO("ws_001_in_tom_end_cep", 8, 8, 1, c.n.Tomador.Endereco.CEP),
    QV_SP_TEXTO("ws_001_in_tom_e_mail", 1, 100, 0, c.n.Tomador.Contato.Email),
    QV_SP_TEXTO("ws_001_in_nfse_cod_atividade", 1, 4, 1, c.n.Servico.ItemListaServico),
    QV_SP_TEXTO("ws_001_in_nfse_desc_resumida", 1, 100, 1,
                c.n.OutrasInformacoes.empty() ? std::string("VIDE DESCRIÇÃO DETALHADA") : c.n.OutrasInformacoes),
    QV_SP_TEXTO("ws_001_in_nfse_desc_detalhada", 1, 1000, 1, c.n.Servico.Discriminacao),
    QV_SP_VALOR("ws_001_in_nfse_valor_bruto", 18, 1, c.n.Servico.Valores.ValorServicos),
    QV_SP_VALOR("ws_001_in_nfse_valor_deducoes", 18, 0, c.n.Servico.Valores.ValorDeducoes),
    QV_SP_TEXTO("ws_001_in_nfse_local_retencao", 1, 1, 1, ForaDoMunicipioSp(c) ? "N" : "S"),
    QV_SP_VALOR("ws_001_in_nfse_aliquota_aplicada", 8, 0, ForaDoMunicipioSp(c) ? c.n.Servico.Valores.Aliquota : 0.0),
    QV_SP_TEXTO("ws_001_in_nfse_opcao_envio_e_mail", 1, 1, 1, c.n.Tomador.Contato.Email.empty() ? "N" : "S"),
    QV_SP_TEXTO("ws_001_in_opcao_execucao", 1, 1, 1, c.homologacao ? "T" : "D"),
};
#undef QV_SP_TEXTO
#undef QV_SP_VALOR

using proprio::MoedaDecimal;

dfe::TDateTime DataHoraSp(const std::string& s) {
  const auto b = s.find(' ');
  return proprio::DataHoraBr(s.substr(0, b), b == std::string::npos ? std::string() : s.substr(b + 1));
}

std::string QuebrasSp(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}

#define QV_SP_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
constexpr TLeitura<TNFSe> kRegSp[] = {
    QV_SP_LE("NFS_E_NRO", n.Numero = s),
    QV_SP_LE("NFS_E_SERIE", n.SeriePrestacao = s),
    QV_SP_LE("NFS_E_COD_VALIDACAO", n.CodigoVerificacao = s),
    QV_SP_LE("NFS_E_TOM_CPF_CNPJ", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_SP_LE("NFS_E_TOM_NOME_RSO", n.Tomador.RazaoSocial = s),
    QV_SP_LE("NFS_E_TOM_END_TLG", n.Tomador.Endereco.TipoLogradouro = s),
    QV_SP_LE("NFS_E_TOM_END_LOG", n.Tomador.Endereco.Endereco = s),
    QV_SP_LE("NFS_E_TOM_END_NRO", n.Tomador.Endereco.Numero = s),
    QV_SP_LE("NFS_E_TOM_END_COM", n.Tomador.Endereco.Complemento = s),
    QV_SP_LE("NFS_E_TOM_END_BAI", n.Tomador.Endereco.Bairro = s),
    QV_SP_LE("NFS_E_TOM_END_CEP", n.Tomador.Endereco.CEP = s),
    QV_SP_LE("NFS_E_TOM_END_CID", n.Tomador.Endereco.xMunicipio = s),
    QV_SP_LE("NFS_E_TOM_END_UF", n.Tomador.Endereco.UF = s),
    QV_SP_LE("NFS_E_TOM_PAIS_NOM", n.Tomador.Endereco.xPais = s),
    QV_SP_LE("NFS_E_VLR_BRUTO", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_SP_LE("NFS_E_VLR_ISSQN", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_SP_LE("NFS_E_VLR_BASE_CALC", n.Servico.Valores.BaseCalculo = MoedaDecimal(s)),
    QV_SP_LE("NFS_E_ALQ_APL", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
};
#undef QV_SP_LE

TXmlNode* FilhoSp(TXmlNode* no, const std::string& tag) {
  return no ? no->Childrens().FindAnyNs(tag) : nullptr;
}

std::string Ano(dfe::TDateTime d) { return dfe::FormatDateTime("yyyy", d); }
std::string Mes(dfe::TDateTime d) { return dfe::FormatDateTime("mm", d); }

// A request element holding its children in order, every value escaped.
std::string PedidoSp(const char* Raiz, std::initializer_list<std::pair<std::string, std::string>> Filhos) {
  std::string r = Raiz ? std::string("<") + Raiz + ">" : std::string();
  for (const auto& [tag, valor] : Filhos) r += "<" + tag + ">" + dfeAuxiliar::EscaparXML(valor) + "</" + tag + ">";
  return Raiz ? r + "</" + Raiz + ">" : r;
}

}  // namespace

bool TNFSeW_Siappa::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  Opcoes().DecimalChar = '.';
  ListaDeAlertas.clear();
  Document().Clear();
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  const NotaSp c{*this, NFSe, FpAOwner.ConfigGeral().Ambiente == XmlBase::TTipoAmbiente::taHomologacao};
  auto raiz = CriarElemento("Sdt_ws_001_in_gera_nfse_token");
  EscreverElementos<NotaSp>(*this, *raiz, "#1", kNotaSp, c);
  Document().SetRoot(std::move(raiz));
  return true;
}

bool TNFSeR_Siappa::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = Arquivo.find("NFS_E_XML") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_Siappa::LerXmlNfse(TXmlNode* Raiz) {
  TXmlNode* cab = FilhoSp(Raiz, "cabecalho");
  if (!cab) return true;
  auto& n = NFSe;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = TextoFilho(cab, "Cab_CNPJ");
  TXmlNode* reg = FilhoSp(FilhoSp(Raiz, "Detalhes_NFS_e"), "Reg_NFS_E");
  if (!reg) return true;
  n.DataEmissao = n.Competencia = DataHoraSp(TextoFilho(reg, "NFS_E_DATA_HORA_CAD"));
  n.SituacaoNfse = TextoFilho(reg, "NFS_E_STATUS") == "C" ? snCancelado : snNormal;
  LerElementos<TNFSe>(reg, kRegSp, n);
  n.Servico.Discriminacao = QuebrasSp(TextoFilho(reg, "NFS_E_DES_DET"), FpQuebradeLinha);
  ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
  auto& v = n.Servico.Valores;
  v.ValorLiquidoNfse = v.ValorServicos;
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  n.OutrasInformacoes = QuebrasSp(TextoFilho(reg, "NFS_E_DES_RES"), FpQuebradeLinha);
  LerCampoLink();
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

std::string TNFSeProviderSiappa::DadosOpcExecucao() const {
  return const_cast<TNFSeProviderSiappa*>(this)->ConfigGeral().Ambiente ==
                 XmlBase::TTipoAmbiente::taHomologacao
             ? "T"
             : "D";
}

void TNFSeProviderSiappa::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.ModoEnvio = meLoteSincrono;
  g.Autenticacao().RequerLogin = g.Autenticacao().RequerChaveAutorizacao = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarNfse = s.CancelarNfse = s.GerarToken = true;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderSiappa::NovoEscritorXml(TNFSe& aNFSe) {
  auto w = std::make_unique<TNFSeW_Siappa>(*this, aNFSe);
  w->TokenObtido = TokenAtual();
  return w;
}

std::unique_ptr<TNFSeRClass> TNFSeProviderSiappa::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Siappa>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderSiappa::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceSiappa>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      "POST", "text/xml");
}

// The service keeps a value's line breaks only as character references.
std::string TNFSeProviderSiappa::TrocarQuebraDeLinha(const std::string& Texto, const std::string&) {
  if (qv::text::Apara(Texto).empty()) return Texto;
  std::string r = TNFSeProviderProprio::TrocarQuebraDeLinha(Texto, "&#10;");
  qv::text::TrocaTodos(r, "&amp;#10;", "&#10;");
  return r;
}

void TNFSeProviderSiappa::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = Params.Xml;
}

void TNFSeProviderSiappa::MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) {
  Response.Clear();
  const auto& e = Configuracoes().Geral().Emitente;
  if (e.WSUser.empty()) return proprio::ErroMotor(Response, "X119");
  if (e.WSSenha.empty()) return proprio::ErroMotor(Response, "X120");
  Response.ArquivoEnvio = PedidoSp(nullptr, {{"Ws_000_in_prest_insc_seq", e.WSUser},
                                             {"Ws_000_in_prest_cnpj", qv::text::SoDigitos(e.CNPJ)},
                                             {"Ws_000_in_prest_ws_senha", e.WSSenha},
                                             {"Ws_000_in_opc_execucao", DadosOpcExecucao()}});
}

void TNFSeProviderSiappa::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  const auto& e = Configuracoes().Geral().Emitente;
  if (inf.DataInicial == 0) return proprio::ErroMotor(Response, "X115");
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.CodServ.empty()) return proprio::ErroMotor(Response, "X123");
  if (inf.CodVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
  if (e.WSUser.empty()) return proprio::ErroMotor(Response, "X119");
  if (e.WSSenha.empty()) return proprio::ErroMotor(Response, "X120");
  Response.Metodo = tmConsultarNFSe;
  Response.ArquivoEnvio = PedidoSp("Sdt_ws_003_in_cons_nfse_token",
                                   {{"ws_003_in_prest_insc_seq", e.WSUser},
                                    {"ws_003_in_prest_cnpj", qv::text::SoDigitos(e.CNPJ)},
                                    {"ws_003_in_prest_ws_senha", e.WSSenha},
                                    {"ws_003_in_prest_ws_token", TokenAtualOuConfigurado()},
                                    {"ws_003_in_nfse_ano", Ano(inf.DataInicial)},
                                    {"ws_003_in_nfse_mes", Mes(inf.DataInicial)},
                                    {"ws_003_in_nfse_numero", inf.NumeroIniNFSe},
                                    {"ws_003_in_nfse_cod_especie", "10"},
                                    {"ws_003_in_nfse_cod_atividade", inf.CodServ},
                                    {"ws_003_in_nfse_cod_validacao", inf.CodVerificacao},
                                    {"ws_003_in_nfse_opcao_envio_e_mail", "N"},
                                    {"ws_003_in_opcao_execucao", DadosOpcExecucao()}});
}

void TNFSeProviderSiappa::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  const auto& e = Configuracoes().Geral().Emitente;
  if (inf.DataEmissaoNFSe == 0) return proprio::ErroMotor(Response, "X122");
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.CodServ.empty()) return proprio::ErroMotor(Response, "X123");
  if (inf.CodVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
  if (e.WSUser.empty()) return proprio::ErroMotor(Response, "X119");
  if (e.WSSenha.empty()) return proprio::ErroMotor(Response, "X120");
  Response.ArquivoEnvio = PedidoSp("Sdt_ws_002_in_canc_nfse_token",
                                   {{"ws_002_in_prest_insc_seq", e.WSUser},
                                    {"ws_002_in_prest_cnpj", qv::text::SoDigitos(e.CNPJ)},
                                    {"ws_002_in_prest_ws_senha", e.WSSenha},
                                    {"ws_002_in_prest_ws_token", TokenAtualOuConfigurado()},
                                    {"ws_002_in_nfse_ano", Ano(inf.DataEmissaoNFSe)},
                                    {"ws_002_in_nfse_mes", Mes(inf.DataEmissaoNFSe)},
                                    {"ws_002_in_nfse_numero", inf.NumeroNFSe},
                                    {"ws_002_in_nfse_cod_especie", "10"},
                                    {"ws_002_in_nfse_cod_atividade", inf.CodServ},
                                    {"ws_002_in_nfse_cod_validacao", inf.CodVerificacao},
                                    {"ws_002_in_opcao_execucao", DadosOpcExecucao()}});
}

// AListTag carries the prefix of the elements, AMessageTag the element each message stands in.
void TNFSeProviderSiappa::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                               const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  const std::string msg = AListTag + "_out_msg_retorno", st = AListTag + "_out_status_retorno",
                    tk = AListTag + "_out_token", cod = AListTag + "_out_codigo_retorno";
  for (TXmlNode* no : Raiz->Childrens().FindAllAnyNs(AMessageTag)) {
    std::string status = TextoFilho(no, st.c_str());
    if (status.empty()) status = TextoFilho(no, tk.c_str());
    if (status.empty()) status = "N";
    if (status != "N") continue;
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(no, cod.c_str());
    e.Descricao = TextoFilho(no, msg.c_str());
  }
}

void TNFSeProviderSiappa::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ws_001", "Sdt_ws_001_out_gera_nfse_token");
    TXmlNode* r = FilhoSp(raiz, "Sdt_ws_001_out_gera_nfse_token");
    // A reply without the note's element says nothing of it: no success, and the error names what is missing.
    if (!r) {
      if (Response.Erros.Count() == 0)
        proprio::ErroMotor(Response, "X999", "Resposta sem o elemento Sdt_ws_001_out_gera_nfse_token");
      return;
    }
    if (TextoFilho(r, "ws_001_out_status_retorno") != "S" && Response.Erros.Count() == 0) {
      auto& e = Response.Erros.New();
      e.Codigo = TextoFilho(r, "ws_001_out_codigo_retorno");
      e.Descricao = TextoFilho(r, "ws_001_out_msg_retorno");
    }
    Response.NumeroNota = TextoFilho(r, "ws_001_out_nfse_numero");
    Response.Data = DataHoraSp(TextoFilho(r, "ws_001_out_nfse_data_hora"));
    Response.CodigoVerificacao = TextoFilho(r, "ws_001_out_nfse_cod_validacao");
    Response.Link = TextoFilho(r, "ws_001_out_nfse_url_emissao");
  });
}

void TNFSeProviderSiappa::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ws_003", "Sdt_ws_003_out_cons_nfse_token");
    const auto notas = raiz->Childrens().FindAllAnyNs("Sdt_ws_003_out_cons_nfse_token");
    if (notas.empty()) return proprio::ErroMotor(Response, "X999", "Webservice não retornou informações");
    for (TXmlNode* no : notas) {
      const std::string numero = TextoFilho(no, "ws_003_out_nfse_numero");
      TNotaFiscal& nota = GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByNFSe(numero), no->OuterXml());
      Response.NumeroNota = numero;
      Response.Data = DataHoraSp(TextoFilho(no, "ws_003_out_nfse_data_hora"));
      Response.Link = TextoFilho(no, "ws_003_out_nfse_url_emissao");
      qv::text::TrocaTodos(Response.Link, "&amp;", "&");
      auto& n = nota.NFSe();
      if (n.Numero.empty()) n.Numero = numero;
      if (n.Link.empty()) n.Link = Response.Link;
      if (n.CodigoVerificacao.empty()) n.CodigoVerificacao = TextoFilho(no, "ws_003_out_nfse_cod_validacao");
      const bool cancelada =
          TextoFilho(no, "ws_003_out_msg_retorno").find("nfs-e de teste está cancelada") != std::string::npos;
      n.StatusRps = cancelada ? srCancelado : srNormal;
      n.SituacaoNfse = cancelada ? snCancelado : snNormal;
    }
  });
}

void TNFSeProviderSiappa::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ws_002", "Sdt_ws_002_out_canc_nfse_token");
    TXmlNode* r = FilhoSp(raiz, "Sdt_ws_002_out_canc_nfse_token");
    if (!r) return proprio::ErroMotor(Response, "X999", "Webservice não retornou informações");
    Response.RetCancelamento->MsgCanc = TextoFilho(r, "ws_002_out_msg_retorno");
    // A status other than "S" is no cancellation, whatever the messages said: its text is the error.
    if (TextoFilho(r, "ws_002_out_status_retorno") != "S") {
      if (Response.Erros.Count() == 0) {
        auto& e = Response.Erros.New();
        e.Codigo = TextoFilho(r, "ws_002_out_codigo_retorno");
        e.Descricao = Response.RetCancelamento->MsgCanc;
      }
      return;
    }
    Response.RetCancelamento->DataHora = std::floor(dfe::Agora());
  });
}

void TNFSeProviderSiappa::LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) {
  const std::string original = Response.ArquivoRetorno;
  if (!original.empty()) Response.ArquivoRetorno = "<retorno>" + original + "</retorno>";
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Ws_000", "ws_gera_token.ExecuteResponse");
    TXmlNode* r = FilhoSp(raiz, "ws_gera_token.ExecuteResponse");
    if (!r) return proprio::ErroMotor(Response, "X203");
    Response.Token = TextoFilho(r, "Ws_000_out_token");
    const std::string exp = TextoFilho(r, "Ws_000_out_data_expiracao");
    const auto b = exp.find(' ');
    Response.DataExpiracao =
        proprio::DataHoraBr(exp.substr(0, b), b == std::string::npos ? std::string() : exp.substr(b + 1) + ":00");
  });
  Response.ArquivoRetorno = original;
  if (Response.Token.empty()) Response.Sucesso = false;
  GuardarTokenObtido(Response);
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceSiappa::Chamar(const std::string& Operacao, const std::string& Msg) {
  FPMsgOrig = Msg;
  return Executar("", "<" + Operacao + ".Execute xmlns=\"issqnwebev3v2\">" + Msg + "</" + Operacao + ".Execute>",
                  {Operacao + ".ExecuteResponse"}, {});
}

std::string TNFSeXWebserviceSiappa::GerarToken(const std::string&, const std::string& AMSG) {
  FPElementoToken = "Ws_000_out_token";
  return Chamar("ws_gera_token", AMSG);
}
std::string TNFSeXWebserviceSiappa::RecepcionarSincrono(const std::string&, const std::string& AMSG) {
  return Chamar("ws_gera_nfse_token", AMSG);
}
std::string TNFSeXWebserviceSiappa::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("ws_consulta_nfse_token", AMSG);
}
std::string TNFSeXWebserviceSiappa::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("ws_cancela_nfse_token", AMSG);
}

std::string TNFSeXWebserviceSiappa::TratarXmlRetornado(const std::string& aXML) {
  return XmlBase::RemoverCaracteresDesnecessarios(
      XmlBase::RemoverEspacosEntreTags(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML)));
}

}  // namespace nfse::provider
