#include "fiscal/nfe/envio/NFeUtils.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Campos.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWebServices.h"
#include "engines/nfe/NFeWebServicesMotorNFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"
#include "fiscal/nfe/envio/CamposPartesNFe.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/nfe/envio/NFeUtilsInterno.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/SimplesIbsCbs.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"
#include "engines/printouts/NFeDANFEAdapter.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Regex.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

namespace qv::nfe {

namespace fs = std::filesystem;
using qv::core::AppError;
using qv::data::Variant;
using namespace dfeConversao;

namespace {

// The engine's text for a certificate its password does not open ends in OpenSSL's English; the
// user is told what happened and where the password is typed.
constexpr const char* kSenhaCertificado =
    "Não foi possível abrir o certificado digital da empresa: a senha informada está incorreta ou o arquivo do "
    "certificado está danificado.\nInforme a senha no campo \"Senha\" do grupo \"Certificado Digital\" da "
    "configuração da empresa.";

// The engine names its own settings when no certificate reached it: the user is told that none is
// chosen and where it is chosen.
constexpr const char* kSemCertificado =
    "Nenhum certificado digital está configurado para a empresa.\nEscolha o certificado no grupo \"Certificado "
    "Digital\" em Utilitários › Configurações por Módulo.";

}  // namespace

std::string TextoErroMotor(const std::exception& e) {
  const std::string texto = e.what();
  if (texto.find("Erro ao ler informações do Certificado") != std::string::npos) return kSenhaCertificado;
  if (texto.find("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados") != std::string::npos)
    return kSemCertificado;
  return texto;
}

namespace utils_detail {

// The largest message the authority takes, with room for the lot's envelope.
constexpr std::size_t kLimiteLote = 500 * 1024 - 1024;


std::function<void(TNFe&)>& EmailAposEnvio() {
  static std::function<void(TNFe&)> f;
  return f;
}

TNFeUtils::TComplementador& Complementador() {
  static TNFeUtils::TComplementador f = [](const TNFe& n, TComplementosNFe& c) { TNFeUtils::ComplementaPessoas(n, c); };
  return f;
}

std::string CampoEmpresa(std::string_view campo) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(campo) : std::string();
}

using qv::core::EmpresaLogada;

QString Q(const std::string& s) { return QString::fromStdString(s); }

void Informa(const std::string& texto) { qv::ui::service().message(qv::ui::MessageKind::Information, Q(texto)); }


std::string Linhas(const std::vector<std::string>& l) {
  std::string r;
  for (const auto& s : l) r += s + "\n";
  return r;
}

std::int64_t Codigo(const TNFe& n) { return n.GetCampo("CODIGO").TryInt64().value_or(0); }

std::string TextoData(dfe::TDateTime d) { return d == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", d); }

qv::data::Date DataDe(std::chrono::system_clock::time_point t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return qv::data::Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace utils_detail

using namespace utils_detail;

std::string ChaveDoMotivo(const std::string& xMotivo) {
  static const qv::text::Regex re("([0-9A-Z]{44})");
  const auto m = re.Procura(xMotivo);
  return m ? m->Str(1) : std::string();
}

void TNFeUtils::SetComplementador(TComplementador f) {
  Complementador() = f ? std::move(f) : [](const TNFe& n, TComplementosNFe& c) { ComplementaPessoas(n, c); };
}

namespace utils_detail {

// One register of a person, read by the person's key (or by the program's select of it).
struct Leitura {
  qv::core::TClasseBase classe;
  qv::data::DataSet linhas;
  Leitura(const char* nome, const char* campo, std::int64_t valor) : classe(nome) {
    classe.SetFiltro(campo, qv::core::tcIgual, Variant(valor), {}, true);
    classe.CriaCamposCDS(linhas, true);
  }
  Leitura(const char* nome, const char* campo, const std::string& selectDaPessoa) : classe(nome) {
    classe.SetFiltroLista(campo, qv::core::tcIn, qv::core::TListaIn::SubConsulta(selectDaPessoa), true);
    classe.CriaCamposCDS(linhas, true);
  }
  bool Achou() { return linhas.Active() && !linhas.IsEmpty(); }
  Variant Campo(const char* campo) {
    const qv::data::Field* f = linhas.FindField(campo);
    return f ? f->Value() : Variant();
  }
};

// A person's four registers: its legal and natural person rows, its own row and its addresses.
struct LeiturasPessoa {
  Leitura pj, pf, p, enderecos;
  template <class Chave>
  explicit LeiturasPessoa(const Chave& pessoa)
      : pj("TPessoaJuridica", "CODPESSOA", pessoa),
        pf("TPessoaFisica", "CODPESSOA", pessoa),
        p("TPessoa", "CODIGO", pessoa),
        enderecos("TPessoaEndereco", "CODPESSOA", pessoa) {}
  void Le() {
    for (Leitura* l : {&pj, &pf, &p, &enderecos}) l->classe.BDToClientDataset(l->linhas);
  }
};

// The recipient's registers AntecipaDestinatario queued: of note `nfe`, in user action `acao`.
struct DestinatarioAntecipado {
  std::int64_t nfe = 0;
  std::uint64_t acao = 0;
  std::unique_ptr<LeiturasPessoa> lidas;
};
thread_local DestinatarioAntecipado destinatarioAntecipado;

// The registers read ahead for `pessoa` as the recipient of `n` in this action, taken once; null
// when there are none.
std::unique_ptr<LeiturasPessoa> TomaAntecipado(const TNFe& n, std::int64_t pessoa) {
  auto& a = destinatarioAntecipado;
  if (!a.lidas) return nullptr;
  auto lidas = std::move(a.lidas);
  const bool daNota = a.nfe == n.GetCampo("CODIGO").TryInt64().value_or(0) && a.acao == qv::core::TDAOConexao::Acao();
  a = {};
  if (!daNota || !lidas->p.Achou()) return nullptr;
  // The note's recipient as stored when it was read: the one the record names now.
  lidas->p.linhas.First();
  if (lidas->p.Campo("CODIGO").TryInt64().value_or(0) != pessoa) return nullptr;
  return lidas;
}

// One person of the register as a party of the note, under the names the record gives that party.
void ComplementaPessoa(const TNFe& n, TComplementosNFe& c, const campos::ParteNFe& s) {
  const std::int64_t pessoa = n.GetCampo(s.codigo).TryInt64().value_or(0);
  if (pessoa <= 0) return;
  const bool destinatario = &s == &campos::kDestinatario;
  // The person's registers, all in one request: each is read by the person's key alone (the
  // recipient's may have come in the note's own request).
  std::unique_ptr<LeiturasPessoa> lidas = destinatario ? TomaAntecipado(n, pessoa) : nullptr;
  if (!lidas) {
    lidas = std::make_unique<LeiturasPessoa>(pessoa);
    qv::core::EmUmPedido([&] { lidas->Le(); });
  }
  auto& [pj, pf, p, enderecos] = *lidas;
  auto define = [&](const std::string& k, const Variant& v) {
    if (!v.IsEmptyOrNull()) c.Define(n, k, v);
  };
  if (pj.Achou()) {
    pj.linhas.First();
    define(s.cnpj, pj.Campo("CNPJ"));
    define(s.ieJuridica, pj.Campo("INSCRICAOESTADUAL"));
    if (destinatario) {
      define(campos::kRazaoSocialDestinatario, pj.Campo("RAZAOSOCIAL"));
      define(campos::kSuframaDestinatario, pj.Campo("SUFRAMA"));
    }
  } else if (pf.Achou()) {
    pf.linhas.First();
    define(s.cpf, pf.Campo("CPF"));
    define(s.ieFisica, pf.Campo("INSCRICAOESTADUAL"));
    if (destinatario) define(campos::kContribuinteFisicoDestinatario, pf.Campo("TIPOCONTRIBUINTE"));
  }
  if (p.Achou()) {
    p.linhas.First();
    define(s.nome, p.Campo("NOME"));
    define(s.email, p.Campo("EMAIL"));
  }
  // The main address, or the first when none is marked main.
  int escolhido = 0;
  if (enderecos.Achou())
    for (enderecos.linhas.First(); !enderecos.linhas.Eof(); enderecos.linhas.Next()) {
      const std::string principal = enderecos.Campo("ENDERECOPRINCIPAL").AsString();
      if (escolhido == 0 || principal == "1" || principal == "S" || principal == "true")
        escolhido = enderecos.linhas.RecNo();
    }
  if (escolhido == 0) return;
  enderecos.linhas.SetRecNo(escolhido);
  // Through a reference of its own: clang 14 takes no structured binding into a lambda.
  auto& lidos = enderecos;
  auto e = [&lidos](const char* campo) { return lidos.Campo(campo); };
  const bool transportador = &s == &campos::kTransportador;
  // An address abroad has its country and no Brazilian municipality: the layout writes its place as
  // municipality 9999999 "EXTERIOR" in the state "EX" (as the principal address the windows read says).
  const std::int64_t pais = e("CODPAIS").TryInt64().value_or(0);
  const bool exterior = pais > 0 && pais != 1058 && e("CODMUNICIPIO").TryInt64().value_or(0) <= 0;
  define(s.endereco, e("LOGRADOURO"));
  define(s.cidade, exterior ? Variant("EXTERIOR") : e("MUNICIPIO"));
  define(s.uf, exterior ? Variant("EX") : e("UF"));
  if (transportador) return;
  define(s.numero, e("NUMERO"));
  define(s.complemento, e("COMPLEMENTOENDERECO"));
  define(s.bairro, e("BAIRRO"));
  define(s.codCidade, exterior ? Variant(std::int64_t{9999999}) : e("CODMUNICIPIO"));
  define(s.cep, e("CEP"));
  define(s.codPais, e("CODPAIS").TryInt64().value_or(0) > 0 ? e("CODPAIS") : Variant(1058));
  define(s.pais, e("NOMEPAIS").AsString().empty() ? Variant("BRASIL") : e("NOMEPAIS"));
}

}  // namespace utils_detail

void TNFeUtils::AntecipaDestinatario(std::int64_t pCodigo) {
  if (pCodigo <= 0 || !qv::core::GatewaySQL().EmTransacaoConsulta()) return;
  TNFe nota;
  const std::string tabela = nota.TabelaPropria();
  const std::string destinatario = "SELECT " + tabela + "." + nota.CampoByName("CODDESTINATARIO")->NomeBancoDados() +
                                   " FROM " + tabela + " WHERE " + tabela + "." +
                                   nota.CampoByName("CODIGO")->NomeBancoDados() + " = " + std::to_string(pCodigo);
  auto& a = destinatarioAntecipado;
  a = {};
  a.lidas = std::make_unique<LeiturasPessoa>(destinatario);
  a.lidas->Le();
  a.nfe = pCodigo;
  a.acao = qv::core::TDAOConexao::Acao();
}

void TNFeUtils::ComplementaPessoas(const TNFe& n, TComplementosNFe& c) {
  for (const auto* parte : {&campos::kDestinatario, &campos::kEntrega, &campos::kRetirada, &campos::kTransportador})
    ComplementaPessoa(n, c, *parte);
}

void TNFeUtils::SetEnviaEmail(std::function<void(TNFe&)> f) { EmailAposEnvio() = std::move(f); }

TNFeUtils::TNFeUtils(bool pVerificaCertifacado, bool pContigencia)
    : FNfe(std::make_unique<::nfe::TMotorNFe>()), FDanfe(std::make_unique<printouts::TNFeDANFeRL>()) {
  ::nfe::RegistrarWebServicesNFe();
  FDanfeAdapter = std::make_unique<printouts::TNFeDANFEAdapter>(*FDanfe);
  FNfe->SetDANFE(FDanfeAdapter.get());
  FVerificaCertificado = pVerificaCertifacado;
  ConfiguraComponente(pContigencia);
}

TNFeUtils::~TNFeUtils() {
  if (FNfe) FNfe->SetDANFE(nullptr);
}

void ConfiguraMotor(::nfe::TMotorNFe& motor, printouts::TDFeDANFeReport& d, const qv::app::TEmpresaConfiguracao& cfg,
                    TModeloMotor modelo, bool pContigencia) {
  const bool nfce = modelo == TModeloMotor::NFCe;
  const std::string sigla = nfce ? "NFCe" : "NFe";
  const int ambiente = nfce ? cfg.NFCe().ambiente() : cfg.NFe().ambiente();
  const std::string caminhoPDF = nfce ? cfg.NFCe().CaminhoPDF() : cfg.NFe().CaminhoPDF();
  const auto formato = nfce ? cfg.NFCe().formatoimpressao() : cfg.NFe().formatoimpressao();

  auto& conf = static_cast<::nfe::TConfiguracoesNFe&>(motor.Configuracoes());
  auto& geral = conf.Geral();
  // The certificate of the store by its serial number.
  geral.SetSSLLib(TSSLLib::libWinCrypt);
  conf.Certificados().SetNumeroSerie(cfg.Certificado().serie());
  conf.Certificados().SetSenha(cfg.Certificado().senha());

  const std::string uf = qv::text::Maiusculas(std::string(qv::text::Apara(CampoEmpresa("UF"))));
  if (!pContigencia) {
    geral.FormaEmissao = teNormal;
  } else {
    static const std::string svcrs = "AM|BA|CE|GO|MA|MS|MT|PE|PR";
    geral.FormaEmissao = uf.size() == 2 && svcrs.find(uf) != std::string::npos ? teSVCRS : teSVCAN;
  }
  geral.Salvar = true;
  geral.ExibirErroSchema = true;
  geral.SetVersaoDF(ve400);
  if (nfce) geral.SetModeloDF(TpcnModeloDF::moNFCe);
  else geral.AtualizarXMLCancelado = true;

  const fs::path xml = qv::os::InstallRoot::DFe() / sigla / "XML";
  auto& arq = conf.Arquivos();
  arq.Salvar = true;
  arq.EmissaoPathNFe = true;
  arq.AdicionarLiteral = true;
  arq.SalvarApenasNFeProcessadas = true;
  arq.SepararPorCNPJ = true;
  arq.PathNFe = xml.string();
  arq.PathInu = xml.string();
  arq.PathEvento = xml.string();
  arq.SetPathSalvar((nfce ? qv::os::InstallRoot::DFe() / sigla / "Log" : xml / "Log").string());
  arq.SetPathSchemas((qv::os::InstallRoot::DFe() / "Schemas" / sigla).string() + "/");
  ServicosDaInstalacao(arq, "NFeServicos.ini");

  ConfiguraServicos(conf.WebServices(), cfg, ambiente, uf);

  ConfiguraImpressao(d,
                     "Quorvane" + (qv::app::TSistema::Instancia()
                                       ? (nfce ? "" : " ") + qv::app::TSistema::Instancia()->VersaoEXE()
                                       : ""),
                     caminhoPDF, (qv::os::InstallRoot::DFe() / "NFe" / "PDF").string());
  bool ok = true;
  const auto tipo = StrToTpImp(ok, std::to_string(formato));
  if (ok) d.SetTipoDANFE(tipo);
}

void ServicosDaInstalacao(dfe::TArquivosConf& arq, const std::string& arquivo) {
  const fs::path servicos = qv::os::InstallRoot::Conf() / arquivo;
  if (!fs::exists(servicos)) return;
  arq.SetIniServicos(servicos.string());
  // Such an authority (a local one in homologation) may bring the issuer of its certificate.
  const fs::path ca = qv::os::InstallRoot::Conf() / "NFeServicos-ca.pem";
  if (fs::exists(ca)) TDFeHttpCurl::SetArquivoCA(ca.string());
}

void ConfiguraImpressao(printouts::TDFeReport& d, const std::string& sistema, const std::string& caminhoPDF,
                        const std::string& padrao) {
  d.Sistema = sistema;
  d.SetPathPDF(!caminhoPDF.empty() && fs::is_directory(caminhoPDF) ? caminhoPDF : padrao);
  d.ExpandeLogoMarca = false;
  d.Logo = (qv::os::InstallRoot::Imagens() / "Logo.png").string();
  d.MostraPreview = true;
}

void ConfiguraServicos(dfe::TWebServicesConf& ws, const qv::app::TEmpresaConfiguracao& cfg, int ambiente,
                       const std::string& uf) {
  ws.Ambiente = ambiente == 1 ? taProducao : taHomologacao;
  ws.AguardarConsultaRet = 0;
  ws.AjustaAguardaConsultaRet = false;
  ws.SetIntervaloTentativas(0);
  ws.SetTentativas(5);
  ws.Visualizar = false;
  if (uf.size() == 2) ws.SetUF(uf);
  const auto tls = cfg.Certificado().tls();
  if (tls >= 0 && tls <= static_cast<int>(TSSLType::LT_SSHv2)) ws.SetSSLType(static_cast<TSSLType>(tls));
  ws.SetTimeOut(30000);
  ws.SetProxyHost(cfg.Proxy().host());
  ws.SetProxyPort(cfg.Proxy().port());
  ws.SetProxyUser(cfg.Proxy().user());
  ws.SetProxyPass(cfg.Proxy().pass());
}

bool AvisaValidade(std::chrono::system_clock::time_point venc, std::chrono::system_clock::time_point agora) {
  return venc > agora && venc < agora + std::chrono::hours(720);
}

namespace {
// Every action makes its own driver: the notice of a certificate near its end is given once a day,
// not at every send, print or check of the day.
bool PrimeiroAvisoDoDia(const std::string& certificado, std::chrono::system_clock::time_point agora) {
  static std::mutex guarda;
  static std::map<std::string, std::int64_t> avisados;
  const auto dia = std::chrono::duration_cast<std::chrono::hours>(agora.time_since_epoch()).count() / 24;
  const std::lock_guard<std::mutex> l(guarda);
  auto [it, novo] = avisados.try_emplace(certificado, dia);
  if (!novo && it->second == dia) return false;
  it->second = dia;
  return true;
}
}  // namespace

void VerificaValidadeCertificado(dfe::TDFeSSL& ssl, std::chrono::system_clock::time_point agora) {
  // The certificate check never stops the driver: a certificate that cannot be read is no message.
  try {
    ssl.CarregarCertificado();
    const auto venc = ssl.CertDataVenc();
    if (venc == std::chrono::system_clock::time_point{}) return;
    const qv::data::Date data = DataDe(venc);
    AtualizaValidadeCertificado(data);
    if (AvisaValidade(venc, agora) && PrimeiroAvisoDoDia(ssl.CertNumeroSerie() + "|" + data.ToString(), agora))
      Informa("Certificado válido até " + data.ToString());
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Certificado não verificado: ") + e.what(), qv::core::TGeral);
  }
}

namespace {
std::mutex mutexStatus;
std::map<std::string, std::uint64_t> statusBom;  // service -> the action its good answer came in
}  // namespace

bool StatusServicoBomNestaAcao(const std::string& servico) {
  std::lock_guard lock(mutexStatus);
  const auto i = statusBom.find(servico);
  return i != statusBom.end() && i->second == qv::core::TDAOConexao::Acao();
}

void AnotaStatusServico(const std::string& servico, bool bom) {
  std::lock_guard lock(mutexStatus);
  if (bom)
    statusBom[servico] = qv::core::TDAOConexao::Acao();
  else
    statusBom.erase(servico);
}

void AtualizaValidadeCertificado(const qv::data::Date& pDataValidade) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(EmpresaLogada(), qv::app::tpDocTODOS);
  // Every driver made reads the certificate: the configuration is written only when its date moved.
  const std::string vencimento = pDataValidade.ToString();
  if (cfg.Certificado().vencimento() == vencimento) return;
  cfg.Certificado().Setvencimento(vencimento);
  cfg.MontaJsonSecao("CERTIFICADO");
  cfg.Salva();
}

void TNFeUtils::ConfiguraComponente(bool pContigencia) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(EmpresaLogada(), qv::app::tpDocNFE);
  const auto& nfe = cfg.NFe();

  const auto envio = driver::OpcoesEnvioSimplificado(nfe.configuracaoenvio());
  FEnvioSimplificadoImprime = envio.imprime;
  FEnvioSimplificadoEnviaEmail = envio.enviaEmail;

  ConfiguraMotor(*FNfe, *FDanfe, cfg, TModeloMotor::NFe, pContigencia);
  auto& ws = static_cast<::nfe::TConfiguracoesNFe&>(FNfe->Configuracoes()).WebServices();
  ws.Salvar = nfe.gravalog();
  if (nfe.gravalog())
    FNfe->OnGerarLog = [](const std::string& linha, bool& tratado) { qv::core::API::GravalogDFe(linha, tratado); };
  auto& d = *FDanfe;
  d.ExibeInforAdicProduto = printouts::infDescricao;
  d.CasasDecimais().SetqCom(static_cast<int>(nfe.casasdecimaisquantidade()));
  d.CasasDecimais().SetvUnCom(static_cast<int>(nfe.casasdecimaisvalorunitario()));

  if (FVerificaCertificado) VerificaValidadeCertificado(FNfe->SSL());
}

void TNFeUtils::AtualizaDataValidadeCertificadoConfiguracao(const qv::data::Date& pDataValidade) {
  AtualizaValidadeCertificado(pDataValidade);
}

bool TNFeUtils::VerificaStatusServico(bool AExibeMensagem) {
  Espera espera("Verificando Status do Serviço, aguarde...", false);
  try {
    auto& ws = FNfe->WebServices().StatusServico();
    ws.Executar();
    const bool ok = ws.cStat == 107;
    if (AExibeMensagem || !ok) {
      espera.Fecha();
      Informa(Linhas({"Status Serviço: ", "Tipo de Ambiente: " + TpAmbToStr(ws.tpAmb),
                      "Versão do Aplicativo: " + ws.verAplic, "Status da resposta: " + std::to_string(ws.cStat),
                      "Motivo: " + ws.xMotivo, "Código da UF: " + std::to_string(ws.cUF),
                      "Data e Hora do Recebimento: " + TextoData(ws.dhRecbto),
                      "Tempo de resposta do serviço: " + std::to_string(ws.TMed), "Observação: " + ws.xObs}));
    }
    return ok;
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Status do serviço: ") + e.what(), qv::core::TGeral);
    espera.Fecha();
    Informa("Não foi possível verificar o status do serviço.\n" + TextoErroMotor(e));
    return false;
  }
}

void TNFeUtils::ConsultaCNPJ(const std::string& pCNPJ, const std::string& pUF) {
  auto& c = FNfe->WebServices().ConsultaCadastro();
  c.SetCNPJ(pCNPJ);
  c.UF = pUF;
  c.Executar();
}

void TNFeUtils::CarregaXML(std::int64_t pCodigo) {
  FNfe->NotasFiscais().Clear();
  const std::string xml = XMLArmazenado(pCodigo);
  if (!xml.empty()) FNfe->NotasFiscais().LoadFromString(xml);
}

std::string TNFeUtils::XMLArmazenado(std::int64_t pCodigo) {
  qv::reports::TConsulta consulta;
  auto campo = consulta.GetXMLNFe(pCodigo, false);
  return campo ? campo->Valor().AsString() : std::string();
}

TContextoPreenchimento TNFeUtils::Contexto() {
  TContextoPreenchimento ctx;
  ctx.empresa = [](std::string_view c) { return CampoEmpresa(c); };
  if (EmpresaLogada() != 0) {
    // Asked for each note an action builds or sends: followed for the action, CNPJ and CPF in one text.
    const std::string empresa = std::to_string(EmpresaLogada());
    const std::string texto = qv::core::GatewaySQL().ValorDaAcao(
        "contador:" + empresa,
        "SELECT coalesce((SELECT coalesce(con_ds_cnpj, '') || '|' || coalesce(con_ds_cpf, '') FROM contador "
        "WHERE con_cd_empresa = " + empresa + " ORDER BY con_cd_contador LIMIT 1), '')",
        "TContador");
    if (const auto barra = texto.find('|'); barra != std::string::npos) {
      ctx.contadorCNPJ = texto.substr(0, barra);
      ctx.contadorCPF = texto.substr(barra + 1);
    }
  }
  // The technical responsible: settings of the installation (Conf/Sistema.ini, [ResponsavelTecnico]).
  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  ctx.respTec.CNPJ = ini.ReadString("ResponsavelTecnico", "CNPJ");
  ctx.respTec.xContato = ini.ReadString("ResponsavelTecnico", "Contato");
  ctx.respTec.email = ini.ReadString("ResponsavelTecnico", "Email");
  ctx.respTec.fone = ini.ReadString("ResponsavelTecnico", "Fone");
  auto& conf = FNfe->Configuracoes();
  ctx.formaEmissao = conf.Geral().FormaEmissao;
  ctx.ambiente = conf.WebServices().Ambiente == taProducao ? 1 : 2;
  ctx.tipoDanfe = FDanfe->TipoDANFE();
  ctx.agora = [] { return qv::data::DateTime::Agora(); };
  ctx.complementos = &complementos_;
  ctx.ibsCbs = TabelasIbsCbs();
  // Only the Simples Nacional's issuers have a regime of their own and the DAS's shares.
  const std::string regime(qv::text::Apara(ctx.empresa("TIPOIMPOSTO")));
  if (qv::nfe::calc::CrtDoRegime(qv::text::TodosDigitos(regime) ? qv::text::LeInteiro<int>(regime).value_or(1) : 1) != 3)
    ctx.simples = SimplesIbsCbsDaEmpresa();
  return ctx;
}

int TNFeUtils::Gerar(TNFe& pNfe, bool /*pVisualizaXML*/) {
  FNfe->NotasFiscais().Clear();
  pNfe.OrdenarItens();
  if (Complementador()) Complementador()(pNfe, complementos_);
  // A note that lacks its year's rate, or whose line's classification its CST or model refuses, is not
  // built (it stays saved as it is); before refusing, the tables are checked against the server's
  // version of this action, so a rate loaded a moment ago at another workstation is taken.
  auto ctx = Contexto();
  auto pendencias = PendenciasIbsCbsNFe(pNfe, ctx);
  if (!pendencias.empty()) {
    ctx.ibsCbs = TabelasIbsCbsDaAcao();
    pendencias = PendenciasIbsCbsNFe(pNfe, ctx);
  }
  if (!pendencias.empty()) {
    std::string texto;
    for (const auto& p : pendencias) texto += (texto.empty() ? "" : "\n") + p;
    throw AppError("NF-e não enviada", texto);
  }
  TPreencheNFe(FNfe->NotasFiscais(), ctx).PreencheTudo(pNfe);
  FNfe->NotasFiscais().GerarNFe();
  try {
    FNfe->NotasFiscais().Assinar();
  } catch (const std::exception& e) {
    const std::string texto = TextoErroMotor(e);
    if (texto == e.what()) throw;
    throw AppError(texto);
  }
  return 0;
}

// The key and the signed document are kept before they travel: a lost answer is then checked by
// the same key, and the note is not generated under a new one.
void TNFeUtils::GuardaAntesDeEnviar(TNFe& pNfe, int indice) {
  if (FNfe->NotasFiscais().Count() <= indice) return;
  auto& nota = FNfe->NotasFiscais()[indice];
  pNfe.SetCampo("CHAVEACESSO", Variant(nota.NumID()));
  pNfe.SetCampo("XML", Variant(nota.XMLAssinado()));
  qv::core::EmLote("TNFe", [&] {
    // The note as the document was built from it: one another workstation changed since (its items,
    // values, recipient or state) is neither kept nor sent.
    if (!pNfe.VersaoLida.empty())
      qv::core::GatewaySQL().Executa("SELECT nfe_confere_versao(" + std::to_string(pNfe.GetCampo("CODIGO").AsInt64()) +
                                         ", " + qv::core::SqlTexto(pNfe.VersaoLida) + ")",
                                     "TNFe");
    pNfe.Atualiza();
  });
}

void TNFeUtils::OfereceImpressaoEmail(TNFe& pNfe) {
  auto& ui = qv::ui::service();
  if (FEnvioSimplificadoImprime && ui.message(qv::ui::MessageKind::Question, "Deseja imprimir a NF-e?"))
    FNfe->NotasFiscais().Imprimir();
  if (FEnvioSimplificadoEnviaEmail && EmailAposEnvio() &&
      ui.message(qv::ui::MessageKind::Question, "Deseja enviar Email do documento?"))
    EmailAposEnvio()(pNfe);
}

void TNFeUtils::Enviar(TNFe& pNfe, bool pVisualizaXML, bool) {
  std::vector<std::string> relatorio;
  Espera espera("Enviando NF-e, aguarde...", false);
  Gerar(pNfe, false);
  // A document the schema refuses is neither kept nor sent: the user sees why.
  try {
    FNfe->NotasFiscais().Validar();
  } catch (const std::exception& e) {
    espera.Fecha();
    const std::string erro = FNfe->NotasFiscais()[0].ErroValidacaoCompleto();
    relatorio_ = std::string(qv::text::Apara(erro)).empty() ? "Motivo:" + TextoErroMotor(e) : erro;
    if (pVisualizaXML) Informa(relatorio_);
    return;
  }
  // Nor one the authority's published rules refuse: the user sees each rule it breaks.
  if (std::string erros; !FNfe->NotasFiscais().ValidarRegrasdeNegocios(erros)) {
    espera.Fecha();
    relatorio_ = erros;
    if (pVisualizaXML) Informa(relatorio_);
    return;
  }
  TAtualizaNfeStatusUseCase::AntecipaDominio();
  GuardaAntesDeEnviar(pNfe, 0);
  auto& ws = FNfe->WebServices();
  bool primeira = true;
  for (;;) {
    try {
      FNfe->Enviar(pNfe.GetCampo("NUMERONFE").AsString(), false, false, false);
      relatorio.insert(relatorio.end(),
                       {"", " Envio NFe", " Tipo de Ambiente: " + TpAmbToStr(ws.Enviar().tpAmb),
                        " Status da resposta: " + std::to_string(ws.Retorno().cStat), " Motivo: " + ws.Retorno().xMotivo,
                        " Recibo: " + ws.Enviar().Recibo, " Protocolo: " + ws.Retorno().Protocolo});
    } catch (const std::exception& e) {
      espera.Fecha();
      const std::string erro = FNfe->NotasFiscais().Count() ? FNfe->NotasFiscais()[0].ErroValidacaoCompleto() : "";
      relatorio = {std::string(qv::text::Apara(erro)).empty() ? "Motivo:" + TextoErroMotor(e) : erro};
    }
    // The note's own answer; without one, the batch's (a batch refused as a whole).
    int cStat = ws.Retorno().cStat;
    std::string xMotivo = ws.Retorno().xMotivo;
    if (cStat == 0 && FNfe->NotasFiscais().Count()) {
      cStat = FNfe->NotasFiscais()[0].NFe().procNFe().cStat;
      xMotivo = FNfe->NotasFiscais()[0].NFe().procNFe().xMotivo;
    }
    if (cStat == 0 && ws.Enviar().cStat != 0 && ws.Enviar().cStat != 103 && ws.Enviar().cStat != 104) {
      cStat = ws.Enviar().cStat;
      xMotivo = ws.Enviar().xMotivo;
    }
    relatorio_ = Linhas(relatorio);
    if (cStat == 0) {
      if (primeira) {
        primeira = false;
        continue;
      }
      espera.Fecha();
      if (pVisualizaXML) Informa(relatorio_);
      return;
    }
    if (cStat == 204 || cStat == 218 || cStat == 539) {
      // A duplicate is settled by the authority's own record of the note; a check that could not
      // record it says why, never passing as done.
      std::string erro;
      const std::string outra = cStat == 539 ? ChaveDoMotivo(xMotivo) : std::string();
      if (!VerificaStatusChave(pNfe, erro, outra) && !erro.empty()) {
        espera.Fecha();
        // Under another key the authorised text is the one signed then, which this one is not.
        qv::ui::service().message(
            qv::ui::MessageKind::Warning,
            Q(outra.empty() ? "A NF-e não foi atualizada com a resposta da SEFAZ: " + erro
                            : "A SEFAZ já tem esta NF-e com a chave " + outra +
                                  ", cujo XML autorizado não está neste computador: a nota não foi marcada como "
                                  "autorizada. Obtenha o XML autorizado dessa chave e use \"Atualizar Xml NF-e\".\n" +
                                  erro));
      }
      return;
    }
    auto& nota = FNfe->NotasFiscais()[0];
    TNFeRetorno r;
    r.cStat = cStat;
    r.Recibo = ws.Enviar().Recibo;
    r.nProt = nota.NFe().procNFe().nProt.empty() ? ws.Retorno().Protocolo : nota.NFe().procNFe().nProt;
    r.XMotivo = xMotivo;
    r.chNFe = nota.NFe().procNFe().chNFe;
    r.XML = nota.XMLOriginal();
    r.NumID = nota.NumID();
    TAtualizaNfeStatusUseCase::executar(r, pNfe);
    if (pVisualizaXML) {
      espera.Fecha();
      Informa(relatorio_ + (cStat != 100 && cStat != 150 ? "\n" + xMotivo : std::string()));
    }
    if (cStat == 100 || cStat == 150) OfereceImpressaoEmail(pNfe);
    return;
  }
}

bool TNFeUtils::VerificaStatus(TNFe& pNfe, std::string& pErro) { return VerificaStatusChave(pNfe, pErro, {}); }

bool TNFeUtils::VerificaStatusChave(TNFe& pNfe, std::string& pErro, const std::string& chave) {
  Espera espera("Verificando status do NF-e, aguarde...", true);
  try {
    FNfe->NotasFiscais().Clear();
    qv::reports::TConsulta consulta;
    auto campo = consulta.GetXMLNFe(Codigo(pNfe), false);
    const std::string armazenado = campo ? campo->Valor().AsString() : std::string();
    if (!armazenado.empty()) {
      FNfe->NotasFiscais().LoadFromString(armazenado);
    } else {
      Gerar(pNfe, false);
      FNfe->NotasFiscais().Validar();
    }
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("NF-e não gerada para a consulta: ") + e.what(), qv::core::TGeral);
    return false;
  }
  try {
    auto& c = FNfe->WebServices().Consulta();
    // The key the authority knows: the note's own, or the one a duplicate answer named.
    c.SetNFeChave(!chave.empty() ? chave : FNfe->NotasFiscais()[0].NumID());
    // An answer that is not a protocol (217, not found) still answers; only no answer is a failure.
    if (!c.Executar() && c.cStat == 0) return false;
    auto& nota = FNfe->NotasFiscais()[0];
    TNFeRetorno r;
    r.cStat = c.cStat;
    r.XMotivo = c.xMotivo;
    r.nProt = c.Protocolo;
    r.chNFe = c.NFeChave();
    r.Recibo = FNfe->WebServices().Recibo().Recibo;
    r.XML = nota.XMLOriginal();
    r.NumID = nota.NumID();
    const std::string texto = TAtualizaNfeStatusUseCase::executar(r, pNfe);
    if (!texto.empty()) {
      espera.Fecha();
      qv::ui::service().message(qv::ui::MessageKind::Warning, Q(texto));
    }
    return true;
  } catch (const std::exception& e) {
    pErro = e.what();
    return false;
  }
}

bool TNFeUtils::EnviarEmLote(std::vector<TNFe*> pListaNfe) {
  Espera espera("Enviando NF-e, aguarde...", false);
  FNfe->NotasFiscais().Clear();
  const auto ctx = Contexto();
  TPreencheNFe preenche(FNfe->NotasFiscais(), ctx);
  for (TNFe* n : pListaNfe) {
    n->OrdenarItens();
    if (Complementador()) Complementador()(*n, complementos_);
    preenche.PreencheTudo(*n);
  }
  char lote[16];
  {
    const auto agora = qv::data::DateTime::Agora();
    const auto d = agora.GetDate();
    const auto t = agora.GetTime();
    std::snprintf(lote, sizeof lote, "%02d%02d%02d%02d%02d", d.Ano() % 100, d.Mes(), d.Dia(), t.Hora(), t.Minuto());
  }
  FNfe->NotasFiscais().GerarNFe();
  FNfe->NotasFiscais().Assinar();
  std::string erros;
  if (!FNfe->NotasFiscais().ValidarRegrasdeNegocios(erros)) {
    espera.Fecha();
    relatorio_ = erros;
    Informa(erros);
    return false;
  }
  std::vector<std::string> rel;
  bool resultado = false;
  // What the authority answered for each note of the list, by the note's own key.
  struct Resposta {
    int cStat = 0;
    std::string nProt, xMotivo, chNFe, xml, numId, recibo;
  };
  std::vector<Resposta> respostas(pListaNfe.size());
  std::vector<std::size_t> verificar;
  try {
    for (std::size_t i = 0; i < pListaNfe.size(); ++i) GuardaAntesDeEnviar(*pListaNfe[i], static_cast<int>(i));
    // The authority takes messages of 500 KB at most: a lot of larger notes goes in as many parts.
    std::vector<std::vector<int>> partes(1);
    std::size_t tamanho = 0;
    for (int i = 0; i < FNfe->NotasFiscais().Count(); ++i) {
      const std::size_t t = FNfe->NotasFiscais()[i].XMLAssinado().size() + 64;
      if (!partes.back().empty() && tamanho + t > kLimiteLote) {
        partes.emplace_back();
        tamanho = 0;
      }
      partes.back().push_back(i);
      tamanho += t;
    }
    rel.insert(rel.end(), {"", " Envio NFe"});
    for (const auto& parte : partes) {
      std::unique_ptr<TNFeUtils> auxiliar;
      ::nfe::TMotorNFe* comp = FNfe.get();
      if (partes.size() > 1) {
        auxiliar = std::make_unique<TNFeUtils>(false, false);
        comp = &auxiliar->NFe();
        for (int i : parte) comp->NotasFiscais().LoadFromString(FNfe->NotasFiscais()[i].XMLAssinado());
      }
      comp->Enviar(std::string(lote), false, false, false);
      auto& ws = comp->WebServices();
      rel.insert(rel.end(), {" Tipo de Ambiente: " + TpAmbToStr(ws.Enviar().tpAmb), " Recibo: " + ws.Enviar().Recibo,
                             " NFe | Status |  Motivo | Protocolo "});
      for (std::size_t k = 0; k < parte.size(); ++k) {
        auto& nota = comp->NotasFiscais()[static_cast<int>(k)];
        const auto& prot = nota.NFe().procNFe();
        respostas[parte[k]] = {prot.cStat, prot.nProt, prot.xMotivo, prot.chNFe, nota.XMLOriginal(), nota.NumID(),
                               ws.Enviar().Recibo};
      }
    }
    qv::core::EmLote("EnviarEmLote", [&] {
      for (std::size_t i = 0; i < pListaNfe.size(); ++i) {
        // Each note carries the protocol the authority gave its own key, whatever the answer's order.
        const auto& nota = FNfe->NotasFiscais()[static_cast<int>(i)].NFe();
        const Resposta& p = respostas[i];
        rel.push_back(" " + std::to_string(nota.Ide.nNF) + "-" + std::to_string(nota.Ide.serie) + " - " +
                      (p.cStat ? p.xMotivo : std::string("Sem protocolo na resposta")) + " " + p.nProt);
        if (p.cStat == 0) continue;
        if (p.cStat == 204 || p.cStat == 218 || p.cStat == 539) {
          verificar.push_back(i);
          continue;
        }
        TNFeRetorno r;
        r.cStat = p.cStat;
        r.nProt = p.nProt;
        r.XMotivo = p.xMotivo;
        r.Recibo = p.recibo;
        r.chNFe = p.chNFe;
        r.XML = p.xml;
        r.NumID = p.numId;
        TAtualizaNfeStatusUseCase::executar(r, *pListaNfe[i]);
      }
    });
    TAtualizaNfeStatusUseCase::EnviaPendentesDominio();
    resultado = true;
  } catch (const std::exception& e) {
    TAtualizaNfeStatusUseCase::DescartaPendentesDominio();
    rel.clear();
    for (int i = 0; i < FNfe->NotasFiscais().Count(); ++i) {
      const std::string erro = FNfe->NotasFiscais()[i].ErroValidacaoCompleto();
      if (!std::string(qv::text::Apara(erro)).empty()) rel.push_back(erro);
    }
    if (rel.empty()) rel.push_back("Motivo:" + TextoErroMotor(e));
    espera.Fecha();
  }
  // Duplicates are checked last, each by its own query, once the other notes are recorded.
  for (std::size_t i : verificar) {
    TNFeUtils outro(false, false);
    std::string erro;
    outro.VerificaStatusChave(*pListaNfe[i], erro,
                              respostas[i].cStat == 539 ? ChaveDoMotivo(respostas[i].xMotivo) : std::string());
  }
  relatorio_ = Linhas(rel);
  espera.Fecha();
  Informa(relatorio_);
  return resultado;
}

}  // namespace qv::nfe
