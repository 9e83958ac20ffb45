#include "engines/sat/MotorSAT.h"

#include "engines/core/comp/RIDoViza.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/sat/SATDinamico.h"
#include "engines/sat/SATMFe.h"
#include "platform/data/Variant.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace sat {

namespace {

// What replaces a secret in a command text that is logged.
const char kMascara[] = "******";
const char kDeclaracaoUtf8[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// Sessions the draw avoids, so a late answer of a recent command is never taken for the current one.
constexpr std::size_t kSessoesEvitadas = 100;

std::string Formata(const char* modelo, int a) {
  char buf[256];
  std::snprintf(buf, sizeof buf, modelo, a);
  return buf;
}

std::string Formata(const char* modelo, int a, int b) {
  char buf[256];
  std::snprintf(buf, sizeof buf, modelo, a, b);
  return buf;
}

// The values of codigo, senha and proxy_senha in network data.
std::string MascararRede(const std::string& dados) {
  static const qv::text::Regex segredo(R"(<(codigo|senha|proxy_senha)>[^<]*</\1>)");
  return segredo.SubstituiTodos(dados, std::string("<$1>") + kMascara + "</$1>");
}

// YYYYMMDDhhnnss; anything else gives 0.
dfe::TDateTime DataHoraSAT(std::string_view s) {
  s = qv::text::Apara(s);
  if (s.size() != 14 || !qv::text::TodosDigitos(s)) return 0;
  auto n = [&](std::size_t i, std::size_t t) { return qv::text::LeInteiro<int>(std::string(s.substr(i, t))).value_or(0); };
  dfe::TDateTime d = 0, h = 0;
  if (!dfe::TryEncodeDate(n(0, 4), n(4, 2), n(6, 2), d)) return 0;
  if (!dfe::TryEncodeTime(n(8, 2), n(10, 2), n(12, 2), 0, h)) return 0;
  return d + h;
}

// A decimal number with "." or "," as its mark; when several marks occur the last one is the mark.
double VersaoDe(std::string_view s) {
  std::string t(qv::text::Apara(s));
  const std::size_t marca = t.find_last_of(".,");
  std::string inteira = marca == std::string::npos ? t : t.substr(0, marca);
  std::string fracao = marca == std::string::npos ? "" : t.substr(marca + 1);
  std::erase_if(inteira, [](char c) { return c == '.' || c == ','; });
  if (inteira.empty() && fracao.empty()) return -1;
  if (!qv::text::TodosDigitos(inteira) || !qv::text::TodosDigitos(fracao)) return -1;
  return qv::data::ParseNumero((inteira.empty() ? "0" : inteira) + "." + (fracao.empty() ? "0" : fracao)).value_or(-1);
}

std::string DecodificaCampo(const std::vector<std::string>& campos, std::size_t i) {
  return i < campos.size() ? DFeSSLUtil::DecodeBase64(campos[i]) : std::string();
}

}  // namespace

TMotorSAT::TMotorSAT()
    : FSSL(std::make_unique<dfe::TDFeSSL>()), FSAT(std::make_unique<TSATClass>(*this)) {}

TMotorSAT::~TMotorSAT() {
  // The back-end first: the MF-e one gives the integrator client its own handlers back.
  FSAT.reset();
  SetExtrato(nullptr);
  SetMAIL(nullptr);
  FSAT.reset();
}

TSATExtratoLink::~TSATExtratoLink() { SetMotorSAT(nullptr); }

void TSATExtratoLink::SetMotorSAT(TMotorSAT* AValue) {
  if (AValue == FMotorSAT) return;
  TMotorSAT* antigo = FMotorSAT;
  FMotorSAT = nullptr;
  if (antigo) {
    RemoveFreeNotification(*antigo);
    if (antigo->FExtrato == this) antigo->SetExtrato(nullptr);
  }
  FMotorSAT = AValue;
  if (AValue) {
    FreeNotification(*AValue);
    if (AValue->FExtrato != this) AValue->SetExtrato(this);
  }
}

void TSATExtratoLink::Notification(TComponent& removido) {
  if (&removido == FMotorSAT) FMotorSAT = nullptr;
  TComponent::Notification(removido);
}

void TMotorSAT::SetExtrato(TSATExtratoLink* AValue) {
  if (AValue == FExtrato) return;
  TSATExtratoLink* antigo = FExtrato;
  FExtrato = nullptr;
  if (antigo) {
    RemoveFreeNotification(*antigo);
    if (antigo->FMotorSAT == this) antigo->SetMotorSAT(nullptr);
  }
  FExtrato = AValue;
  if (AValue) {
    FreeNotification(*AValue);
    if (AValue->FMotorSAT != this) AValue->SetMotorSAT(this);
  }
}

void TMotorSAT::SetMAIL(dfe::TRIDoViza* AValue) {
  if (AValue == FMAIL) return;
  if (FMAIL) RemoveFreeNotification(*FMAIL);
  FMAIL = AValue;
  if (FMAIL) FreeNotification(*FMAIL);
}

void TMotorSAT::SetIntegrador(dfe::TIntegrador* AValue) {
  if (AValue == FIntegrador) return;
  if (FIntegrador) RemoveFreeNotification(*FIntegrador);
  FIntegrador = AValue;
  if (FIntegrador) FreeNotification(*FIntegrador);
}

void TMotorSAT::Notification(TComponent& removido) {
  if (&removido == FExtrato)
    FExtrato = nullptr;
  else if (&removido == FMAIL)
    FMAIL = nullptr;
  else if (&removido == FIntegrador) {
    FIntegrador = nullptr;
    if (auto* mfe = dynamic_cast<TSATMFe_integrador_XML*>(FSAT.get())) {
      // Without its client the back-end cannot work: the component falls back to no model.
      mfe->IntegradorRemovido();
      FSAT = std::make_unique<TSATClass>(*this);
      FModelo = satNenhum;
      FInicializado = false;
    }
  }
  TComponent::Notification(removido);
}

void TMotorSAT::ImprimirExtrato() {
  if (!FExtrato) throw ESATErro("Nenhum componente \"SATExtrato\" associado");
  if (FCFe.infCFe.ID.empty()) throw ESATErro("Nenhum CFe carregado na memória");
  FExtrato->ImprimirExtrato();
}

void TMotorSAT::ImprimirExtratoResumido() {
  if (!FExtrato) throw ESATErro("Nenhum componente \"SATExtrato\" associado");
  if (FCFe.infCFe.ID.empty()) throw ESATErro("Nenhum CFe carregado na memória");
  FExtrato->ImprimirExtratoResumido();
}

void TMotorSAT::ImprimirExtratoCancelamento() {
  if (!FExtrato) throw ESATErro("Nenhum componente \"SATExtrato\" associado");
  if (FCFeCanc.infCFe.ID.empty() && FCFe.infCFe.ID.empty())
    throw ESATErro("Nenhum CFeCanc ou CFe carregado na memória");
  FExtrato->ImprimirExtratoCancelamento();
}

void TMotorSAT::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                           const std::vector<std::string>* Anexos) {
  if (!FMAIL) throw ESATErro("Componente RIDoViza não associado");
  const std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>();
  if (FCFe.XMLOriginal().empty()) FCFe.GerarXML(false);
  const std::string xml = FCFe.AsXMLString();
  // The attachment keeps the name the receiver knows, whatever prefix the files use here.
  EnviarEmail(sPara, sAssunto, "AD" + FCFe.infCFe.ID + ".xml", sMensagem, sCC, &anexos, &xml);
}

void TMotorSAT::EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& NomeArq,
                           const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                           const std::vector<std::string>* Anexos, const std::string* StreamCFe) {
  if (!FMAIL) throw ESATErro("Componente RIDoViza não associado");
  dfe::TRIDoViza& m = *FMAIL;
  m.Clear();
  m.AddAddress(sPara);
  m.SetSubject(sAssunto);
  if (sMensagem) {
    std::string corpo;
    for (std::size_t i = 0; i < sMensagem->size(); ++i) corpo += (i ? "\r\n" : "") + (*sMensagem)[i];
    m.SetBody(corpo);
    static const qv::text::Regex tag("<[^>]*>");
    m.SetAltBody(tag.SubstituiTodos(corpo, ""));
  }
  if (StreamCFe) m.AddAttachment(*StreamCFe, NomeArq);
  if (Anexos)
    for (const auto& a : *Anexos) m.AddAttachmentFile(a);
  if (sCC)
    for (const auto& c : *sCC) m.AddCC(c);
  m.Send();
}

void TMotorSAT::SetModelo(TSATModelo AValue) {
  if (AValue == FModelo) return;
  if (FInicializado) throw ESATErro("Não é possível mudar o Modelo com o SAT Inicializado");
  if (AValue == mfe_Integrador_XML && !FIntegrador)
    throw ESATErro("Componente Integrador não atribuído a MotorSAT");
  FSAT.reset();
  switch (AValue) {
    case satDinamico_cdecl:
      FSAT = std::make_unique<TSATDinamico_cdecl>(*this);
      break;
    case satDinamico_stdcall:
      FSAT = std::make_unique<TSATDinamico_stdcall>(*this);
      break;
    case mfe_Integrador_XML:
      FSAT = std::make_unique<TSATMFe_integrador_XML>(*this);
      break;
    default:
      FSAT = std::make_unique<TSATClass>(*this);
      break;
  }
  FModelo = AValue;
}

void TMotorSAT::SetNomeDLL(const std::string& AValue) {
  if (AValue == FNomeDLL) return;
  std::string nome(qv::text::Apara(AValue));
  if (nome.empty() || nome.back() == '/' || nome.back() == '\\') nome += "SAT.DLL";
  FNomeDLL = nome;
}

std::string TMotorSAT::codigoDeAtivacao() const {
  std::string chave;
  if (OnGetcodigoDeAtivacao) OnGetcodigoDeAtivacao(chave);
  return chave;
}

std::string TMotorSAT::signAC() const {
  std::string chave;
  if (OnGetsignAC) OnGetsignAC(chave);
  return chave;
}

void TMotorSAT::SetInicializado(bool v) {
  if (v)
    Inicializar();
  else
    DesInicializar();
}

void TMotorSAT::Inicializar() {
  if (FInicializado) return;
  if (FModelo == satNenhum) throw ESATErro("Modelo de SAT não definido");
  FSAT->Inicializar();
  FSemente = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  DoLog("MotorSAT.Inicializado");
  FInicializado = true;
  FAguardandoResposta = false;
  PrefixoCFe = "CFe";
  if (FConfig.infCFe_versaoDadosEnt <= 0) FConfig.infCFe_versaoDadosEnt = VerificarVersaoSAT(0);
}

void TMotorSAT::DesInicializar() {
  if (!FInicializado) return;
  FSAT->DesInicializar();
  DoLog("MotorSAT.DesInicializado");
  FInicializado = false;
  FStatus.Clear();
  FResposta.Clear();
  FRede.Clear();
}

int TMotorSAT::GerarnumeroSessao() {
  static thread_local std::mt19937 gerador;
  if (FSemente) {
    gerador.seed(FSemente);
    FSemente = 0;
  }
  std::uniform_int_distribution<int> sorteio(1, 999999);
  int n = 0;
  do n = sorteio(gerador);
  while (std::find(FSessoesRecentes.begin(), FSessoesRecentes.end(), n) != FSessoesRecentes.end());
  FSessoesRecentes.push_back(n);
  if (FSessoesRecentes.size() > kSessoesEvitadas) FSessoesRecentes.pop_front();
  FnumeroSessao = n;
  if (OnGetNumeroSessao) OnGetNumeroSessao(FnumeroSessao);
  return FnumeroSessao;
}

void TMotorSAT::SetAguardandoResposta(bool v) {
  if (v == FAguardandoResposta) return;
  FAguardandoResposta = v;
  if (OnAguardandoRespostaChange) OnAguardandoRespostaChange(*this);
}

void TMotorSAT::DoLog(const std::string& AString) { DoLog(AString, AString); }

void TMotorSAT::DoLog(const std::string& AString, const std::string& AStringGeral) {
  bool tratado = false;
  if (OnGravarLog) OnGravarLog(AStringGeral, tratado);
  if (tratado || ArqLOG.empty()) return;
  const dfe::TDateTime agora = dfe::Agora();
  char ms[8];
  std::snprintf(ms, sizeof ms, ":%03d", dfe::DecodeDateTime(agora).milissegundo);
  std::ofstream arq(ArqLOG, std::ios::binary | std::ios::app);
  if (!arq) return;
  arq << dfe::FormatDateTime("dd/mm/yy hh:nn:ss", agora) << ms << " - " << qv::text::Utf8ParaWindows1252(AString)
      << "\r\n";
}

void TMotorSAT::IniciaComando() {
  if (!FInicializado) throw ESATErro("MotorSAT não foi inicializado corretamente");
  if (FAguardandoResposta) throw ESATErro(Formata("SAT ocupado!\r\nAguardando resposta da sessão %d", FnumeroSessao));
  FSessaoAVerificar = 0;
  GerarnumeroSessao();
  FRespostaComando.clear();
  const std::string inicio = "NumeroSessao: " + std::to_string(FnumeroSessao);
  if (ComandoLog.empty())
    DoLog(inicio);
  else
    DoLog(inicio + " - Comando: " + ComandoLog,
          inicio + " - Comando: " + (ComandoLogGeral.empty() ? ComandoLog : ComandoLogGeral));
  SetAguardandoResposta(true);
}

std::string TMotorSAT::ComoUtf8(const std::string& resposta) const {
  switch (FConfig.PaginaDeCodigo()) {
    case 65001:
      return resposta;
    case 28591:
      return qv::text::Latin1ParaUtf8(resposta);
    default:
      // The system code page of a SAT answer is Windows-1252 whatever the process locale.
      return qv::text::Windows1252ParaUtf8(resposta);
  }
}

std::string TMotorSAT::FinalizaComando(const std::string& AResult) {
  const std::string resposta = ComoUtf8(AResult);
  FRespostaComando = resposta;
  SetAguardandoResposta(false);
  ComandoLog.clear();
  ComandoLogGeral.clear();
  const std::string fim = "NumeroSessao: " + std::to_string(FnumeroSessao);
  DoLog(resposta.empty() ? fim : fim + " - Resposta:" + resposta);
  FResposta.SetRetornoStr(resposta);

  const int R = FResposta.numeroSessao, S = FnumeroSessao, V = FSessaoAVerificar;
  if (R != S) {
    if (V >= 0 && R != V) {
      const int T = V != 0 ? V : S;
      const std::string erro = Formata("ERRO: Sessão retornada pelo SAT [%d], diferente da enviada [%d].", R, S);
      DoLog("   " + erro);
      if (ValidarNumeroSessaoResposta) {
        ++ErrosSessaoCount;
        if (ErrosSessaoCount > NumeroTentativasValidarSessao) {
          ErrosSessaoCount = 0;
          throw ESATErro(erro);
        }
        DoLog(Formata("   Consultando Sessão [%d], tentativa: %d", T, ErrosSessaoCount));
        ConsultarNumeroSessaoRecuperando(T);
        return resposta;
      }
    } else if (V > 0) {
      DoLog(Formata("   Sessão [%d] recuperada com sucesso", V));
    }
  } else if (FResposta.codigoDeRetorno == 11003 && V > 0 && ErrosSessaoCount > 0) {
    ErrosSessaoCount = 0;
    throw ESATErro(Formata("ERRO: SAT não respondeu a sessão [%d]", V));
  }
  ErrosSessaoCount = 0;
  if (OnMensagemSEFAZ && (FResposta.codigoSEFAZ > 0 || !FResposta.mensagemSEFAZ.empty()))
    OnMensagemSEFAZ(FResposta.codigoSEFAZ, FResposta.mensagemSEFAZ);
  return resposta;
}

std::string TMotorSAT::Executar(const std::string& AComandoLog, const std::function<std::string()>& ACorpo,
                               int ASessaoAVerificar, const std::string& AComandoLogGeral) {
  ComandoLog = AComandoLog;
  ComandoLogGeral = AComandoLogGeral;
  IniciaComando();
  if (ASessaoAVerificar != 0) FSessaoAVerificar = ASessaoAVerificar;
  std::string retorno;
  try {
    retorno = ACorpo();
  } catch (...) {
    // The back-end's failure is what the caller must see; the frame still closes.
    try {
      FinalizaComando("");
    } catch (...) {
    }
    throw;
  }
  return FinalizaComando(retorno);
}

namespace {
// The answer of `evento` when it gives one, else the back-end's.
template <class Evento, class... Args>
std::string EventoOu(const Evento& evento, const std::function<std::string()>& backend, Args&&... args) {
  std::string r;
  if (evento) evento(std::forward<Args>(args)..., r);
  return r.empty() ? backend() : r;
}
}  // namespace

void TMotorSAT::DecodificaRetorno6000() {
  if (FResposta.codigoDeRetorno != 6000) return;
  std::string xml = DecodificaCampo(FResposta.RetornoLst, 6);
  const std::size_t a = xml.find("<?");
  if (a == std::string::npos || xml.find("?>", a) == std::string::npos) xml = kDeclaracaoUtf8 + xml;
  FCFe.SetXMLString(xml);
  if (FConfigArquivos.SalvarCFe) {
    const std::string arq = CalcCFeNomeArq(FConfigArquivos.PastaCFeVenda(), "", "", ".xml");
    FCFe.SaveToFile(arq);
    DoLog("  Gravando XML Venda recebido: " + arq);
  }
}

void TMotorSAT::DecodificaRetorno7000() {
  if (FResposta.codigoDeRetorno != 7000) return;
  FCFeCanc.SetXMLString(DecodificaCampo(FResposta.RetornoLst, 6));
  if (FConfigArquivos.SalvarCFeCanc) {
    const std::string arq = CalcCFeCancNomeArq(FConfigArquivos.PastaCFeCancelamento(), "", "", ".xml");
    FCFeCanc.SaveToFile(arq);
    DoLog("  Gravando XML Cancelamento recebido: " + arq);
  }
}

void TMotorSAT::DecodificaRetorno9000() {
  if (FResposta.codigoDeRetorno != 9000) return;
  FCFe.SetXMLString(DecodificaCampo(FResposta.RetornoLst, 5));
  if (FConfigArquivos.SalvarCFe) {
    const std::string arq = CalcCFeNomeArq(FConfigArquivos.PastaCFeVenda(), "", "-teste", ".xml");
    FCFe.SaveToFile(arq);
    DoLog("  Gravando XML TesteFimAFim recebido: " + arq);
  }
}

void TMotorSAT::DecodificaRetorno10000() {
  if (FResposta.codigoDeRetorno != 10000) return;
  const auto& c = FResposta.RetornoLst;
  // A device that sends fewer fields leaves the rest empty; the short answer goes to the log.
  auto campo = [&](std::size_t i) { return i < c.size() ? c[i] : std::string(); };
  if (c.size() < 27) DoLog("  Resposta de status incompleta: " + FResposta.RetornoStr());
  FStatus.Clear();
  bool ok = false;
  FStatus.NSERIE = campo(5);
  const std::string tipo = qv::text::Maiusculas(qv::text::Apara(campo(6)));
  FRede.tipoLan = tipo == "PPPOE" ? lanPPPoE : tipo == "IPFIX" ? lanIPFIX : lanDHCP;
  FRede.lanIP = campo(7);
  FStatus.LAN_MAC = campo(8);
  FRede.lanMask = campo(9);
  FRede.lanGW = campo(10);
  FRede.lanDNS1 = campo(11);
  FRede.lanDNS2 = campo(12);
  FStatus.STATUS_LAN = StrToStatusLan(ok, campo(13));
  FStatus.NIVEL_BATERIA = StrToNivelBateria(ok, campo(14));
  FStatus.MT_TOTAL = campo(15);
  FStatus.MT_USADA = campo(16);
  FStatus.DH_ATUAL = DataHoraSAT(campo(17));
  FStatus.VER_SB = campo(18);
  FStatus.VER_LAYOUT = campo(19);
  FStatus.ULTIMO_CFe = campo(20);
  FStatus.LISTA_INICIAL = campo(21);
  std::size_t i = 22;
  if (c.size() >= 28) FStatus.LISTA_FINAL = campo(i++);
  FStatus.DH_CFe = DataHoraSAT(campo(i++));
  FStatus.DH_ULTIMA = DataHoraSAT(campo(i++));
  FStatus.CERT_EMISSAO = DataHoraSAT(campo(i++));
  FStatus.CERT_VENCIMENTO = DataHoraSAT(campo(i++));
  const std::string estado(qv::text::Apara(campo(i)));
  if (!estado.empty() && qv::text::TodosDigitos(estado)) {
    const int n = qv::text::LeInteiro<int>(estado).value_or(0);
    FStatus.ESTADO_OPERACAO = n >= 0 && n <= 4 ? static_cast<TSATEstadoOperacao>(n) : opDESBLOQUEADO;
  } else {
    FStatus.ESTADO_OPERACAO = StrToEstadoOperacao(ok, estado);
  }
}

std::string TMotorSAT::AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs) {
  const std::string cnpj = qv::text::SoDigitos(CNPJvalue);
  return Executar("AssociarAssinatura( " + cnpj + ", " + assinaturaCNPJs + " )",
                  [&] { return FSAT->AssociarAssinatura(cnpj, assinaturaCNPJs); });
}

std::string TMotorSAT::AtivarSAT(int subComando, const std::string& CNPJ, int cUF) {
  const std::string cnpj = qv::text::SoDigitos(CNPJ);
  return Executar("AtivarSAT( " + std::to_string(subComando) + ", " + cnpj + ", " + std::to_string(cUF) + " )",
                  [&] { return FSAT->AtivarSAT(subComando, cnpj, cUF); });
}

std::string TMotorSAT::AtualizarSoftwareSAT() {
  return Executar("AtualizarSoftwareSAT", [&] { return FSAT->AtualizarSoftwareSAT(); });
}

std::string TMotorSAT::BloquearSAT() {
  return Executar("BloquearSAT", [&] { return FSAT->BloquearSAT(); });
}

std::string TMotorSAT::CancelarUltimaVenda() {
  CFe2CFeCanc();
  return CancelarUltimaVenda(FCFeCanc.infCFe.chCanc, FCFeCanc.GerarXML(true));
}

std::string TMotorSAT::CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento) {
  const std::string ch(qv::text::Apara(chave));
  std::string dados(qv::text::Apara(dadosCancelamento));
  if (ch.empty()) throw ESATErro("Parâmetro: \"chave\" não informado");
  if (dados.empty()) throw ESATErro("Parâmetro: \"dadosCancelamento\" não informado");
  dados = ComoEnvioUtf8(dados);
  if (FConfigArquivos.SalvarEnvio) {
    const std::string arq = CalcCFeCancNomeArq(FConfigArquivos.PastaEnvio(), "", "-env", ".xml");
    comum::GravarArquivo(arq, dados);
    DoLog("  Gravando XML Cancelamento enviado: " + arq);
  }
  const std::string retorno = Executar(
      "CancelarUltimaVenda( " + ch + ", " + dados + " )",
      [&] { return EventoOu(OnCancelarUltimaVenda, [&] { return FSAT->CancelarUltimaVenda(ch, dados); }, dados); },
      0, "CancelarUltimaVenda( " + ch + ", " + kMascara + " )");
  DecodificaRetorno7000();
  return retorno;
}

std::string TMotorSAT::ComunicarCertificadoICPBRASIL(const std::string& certificado) {
  return Executar("ComunicarCertificadoICPBRASIL( " + certificado + " )",
                  [&] { return FSAT->ComunicarCertificadoICPBRASIL(certificado); });
}

std::string TMotorSAT::ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) {
  std::string dados = dadosConfiguracao;
  if (!dados.empty())
    FRede.SetXMLString(dados);
  else
    dados = FRede.AsXMLString();
  return Executar("ConfigurarInterfaceDeRede( " + MascararRede(dados) + " )",
                  [&] { return FSAT->ConfigurarInterfaceDeRede(dados); });
}

std::string TMotorSAT::ConsultarNumeroSessao(int cNumeroDeSessao) {
  return ConsultarNumeroSessaoComo(cNumeroDeSessao, 0);
}

std::string TMotorSAT::ConsultarNumeroSessaoRecuperando(int ASessaoPerdida) {
  return ConsultarNumeroSessaoComo(ASessaoPerdida, ASessaoPerdida);
}

std::string TMotorSAT::ConsultarNumeroSessaoComo(int cNumeroDeSessao, int ASessaoAVerificar) {
  const std::string n = std::to_string(cNumeroDeSessao);
  const std::string retorno = Executar(
      "ConsultarNumeroSessao( " + n + " )",
      [&] { return EventoOu(OnConsultarNumeroSessao, [&] { return FSAT->ConsultarNumeroSessao(cNumeroDeSessao); }, n); },
      ASessaoAVerificar);
  DecodificaRetorno6000();
  DecodificaRetorno7000();
  return retorno;
}

std::string TMotorSAT::ConsultarSAT() {
  return Executar("ConsultarSAT", [&] { return EventoOu(OnConsultarSAT, [&] { return FSAT->ConsultarSAT(); }); });
}

std::string TMotorSAT::ConsultarStatusOperacional() {
  const std::string retorno = Executar("ConsultarStatusOperacional", [&] {
    return EventoOu(OnConsultaStatusOperacional, [&] { return FSAT->ConsultarStatusOperacional(); });
  });
  DecodificaRetorno10000();
  return retorno;
}

std::string TMotorSAT::DesbloquearSAT() {
  return Executar("DesbloquearSAT", [&] { return FSAT->DesbloquearSAT(); });
}

std::string TMotorSAT::ComoEnvioUtf8(const std::string& dados) const {
  std::string inicio = qv::text::Minusculas(dados.substr(0, 50));
  const std::size_t enc = inicio.find("encoding");
  if (enc != std::string::npos && inicio.find("utf-8", enc) != std::string::npos) return dados;
  // Data without a UTF-8 declaration is in the system code page.
  return kDeclaracaoUtf8 + qv::text::Windows1252ParaUtf8(dados);
}

std::string TMotorSAT::NomeEnvio() const {
  char sessao[16];
  std::snprintf(sessao, sizeof sessao, "%06d", FnumeroSessao);
  return FConfigArquivos.PrefixoArqCFe + dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora()) + "-" + sessao;
}

std::string TMotorSAT::EnviarDadosVenda() { return EnviarDadosVenda(FCFe.GerarXML(true)); }

std::string TMotorSAT::EnviarDadosVenda(const std::string& dadosVenda) {
  std::string dados(qv::text::Apara(dadosVenda));
  if (dados.empty()) throw ESATErro("Parâmetro: \"dadosVenda\" não informado");
  dados = ComoEnvioUtf8(dados);
  const std::string retorno = Executar(
      "EnviarDadosVenda( " + dados + " )",
      [&] {
        if (FConfigArquivos.SalvarEnvio) {
          const std::string arq = CalcCFeNomeArq(FConfigArquivos.PastaEnvio(), NomeEnvio(), "-env", ".xml");
          comum::GravarArquivo(arq, dados);
          DoLog("  Gravando XML Venda enviado: " + arq);
        }
        DoLog("  Início do Envio");
        const auto inicio = std::chrono::steady_clock::now();
        std::string r = EventoOu(OnEnviarDadosVenda, [&] { return FSAT->EnviarDadosVenda(dados); }, dados);
        const std::chrono::duration<double> decorrido = std::chrono::steady_clock::now() - inicio;
        char tempo[32];
        std::snprintf(tempo, sizeof tempo, "%.3f", decorrido.count());
        std::string t(tempo);
        std::replace(t.begin(), t.end(), '.', ',');
        DoLog("  Tempo de Processamento: " + t + " segundos");
        return r;
      },
      0, std::string("EnviarDadosVenda( ") + kMascara + " )");
  DecodificaRetorno6000();
  return retorno;
}

std::string TMotorSAT::ExtrairLogs(std::string& ALog) {
  const std::string retorno =
      Executar("ExtrairLogs", [&] { return EventoOu(OnExtrairLogs, [&] { return FSAT->ExtrairLogs(); }); });
  if (FResposta.codigoDeRetorno == 15000 && FResposta.RetornoLst.size() > 5)
    ALog = DFeSSLUtil::DecodeBase64(FResposta.RetornoLst[5]);
  return retorno;
}

void TMotorSAT::ExtrairLogs(std::vector<std::string>& ALinhas) {
  std::string log;
  ExtrairLogs(log);
  ALinhas.clear();
  std::istringstream in(log);
  for (std::string linha; std::getline(in, linha);) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    ALinhas.push_back(linha);
  }
}

void TMotorSAT::ExtrairLogsArquivo(const std::string& AArquivo) {
  if (AArquivo.empty()) throw ESATErro("Nome para Arquivo de Log não especificado");
  std::vector<std::string> linhas;
  ExtrairLogs(linhas);
  std::string texto;
  for (const auto& l : linhas) texto += l + "\r\n";
  qv::text::GravaArquivo(AArquivo, texto);
}

std::string TMotorSAT::TesteFimAFim(const std::string& dadosVenda) {
  const std::string retorno = Executar(
      "TesteFimAFim(" + dadosVenda + " )",
      [&] {
        if (FConfigArquivos.SalvarEnvio) {
          const std::string arq = CalcCFeNomeArq(FConfigArquivos.PastaEnvio(), NomeEnvio(), "-teste-env", ".xml");
          comum::GravarArquivo(arq, dadosVenda);
          DoLog("  Gravando XML TesteFimAFim enviado: " + arq);
        }
        return FSAT->TesteFimAFim(dadosVenda);
      },
      0, std::string("TesteFimAFim(") + kMascara + " )");
  DecodificaRetorno9000();
  return retorno;
}

std::string TMotorSAT::TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int opcao,
                                             const std::string& novoCodigo) {
  return Executar("TrocarCodigoDeAtivacao( " + std::string(kMascara) + ", " + std::to_string(opcao) + ", " + kMascara +
                      " )",
                  [&] { return FSAT->TrocarCodigoDeAtivacao(codigoDeAtivacaoOuEmergencia, opcao, novoCodigo); });
}

std::string TMotorSAT::ConsultarUltimaSessaoFiscal() {
  const std::string retorno = Executar(
      "ConsultarUltimaSessaoFiscal",
      [&] { return EventoOu(OnConsultarUltimaSessaoFiscal, [&] { return FSAT->ConsultarUltimaSessaoFiscal(); }); }, -1);
  DecodificaRetorno6000();
  DecodificaRetorno7000();
  return retorno;
}

double TMotorSAT::VerificarVersaoSAT(double VersaoLayout) {
  ConsultarStatusOperacional();
  if (FResposta.codigoDeRetorno != 10000) throw ESATErro("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional");
  const double versao = VersaoDe(FStatus.VER_LAYOUT);
  if (versao <= 0) throw ESATErro("VerificarVersaoSAT: Falha ao ler versão do SAT");
  if (VersaoLayout > 0 && versao < VersaoLayout) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "VerificarVersaoSAT: SAT não suporta a versão [%f]", VersaoLayout);
    throw ESATErro(buf);
  }
  return versao;
}

std::string TMotorSAT::CalcCFeNomeArq(const std::string& Pasta, const std::string& NomeArquivo, const std::string& Sufixo,
                                     const std::string& Extensao) {
  const std::string dir = FConfigArquivos.CalcPath(Pasta, FCFe.Emit.CNPJ, FCFe.ide.dEmi());
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string nome = NomeArquivo.empty() ? FConfigArquivos.PrefixoArqCFe + FCFe.infCFe.ID : NomeArquivo;
  return dir + nome + Sufixo + Extensao;
}

std::string TMotorSAT::CalcCFeCancNomeArq(const std::string& Pasta, const std::string& NomeArquivo,
                                         const std::string& Sufixo, const std::string& Extensao) {
  const std::string dir = FConfigArquivos.CalcPath(Pasta, FCFeCanc.Emit.CNPJ, FCFeCanc.ide.dEmi());
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string nome = NomeArquivo;
  if (nome.empty())
    nome = FConfigArquivos.PrefixoArqCFeCanc +
           (FCFeCanc.infCFe.ID.empty() ? qv::text::SoDigitos(FCFeCanc.infCFe.chCanc) : FCFeCanc.infCFe.ID);
  return dir + nome + Sufixo + Extensao;
}

bool TMotorSAT::LerLoteCFe(const std::string& AFileName, bool AGravarXml) {
  FLoteCFe.Clear();
  FLoteCFeCanc.Clear();
  const std::string texto = comum::LerArquivo(AFileName);
  bool canc = false;
  std::size_t ini = texto.find("<LoteCFe>");
  std::size_t fim = texto.find("</LoteCFe>");
  std::string abre = "<LoteCFe>";
  if (ini == std::string::npos && fim == std::string::npos) {
    canc = true;
    abre = "<LoteCFeCanc>";
    ini = texto.find(abre);
    fim = texto.find("</LoteCFeCanc>");
  }
  if (ini == std::string::npos) return false;
  std::string resto =
      fim == std::string::npos || fim < ini ? std::string() : texto.substr(ini + abre.size(), fim - ini - abre.size());
  const std::string fecha = canc ? "</CFeCanc>" : "</CFe>";
  resto = std::string(qv::text::Apara(resto));
  while (!resto.empty()) {
    const std::size_t p = resto.find(fecha);
    const std::string doc = p == std::string::npos ? resto : resto.substr(0, p + fecha.size());
    resto = p == std::string::npos ? std::string() : std::string(qv::text::Apara(resto.substr(p + fecha.size())));
    if (canc) {
      TCFeCanc& item = FLoteCFeCanc.New();
      item.SetXMLString(doc);
      if (AGravarXml) {
        FCFeCanc.Clear();
        FCFeCanc.Emit.CNPJ = item.Emit.CNPJ;
        FCFeCanc.ide.SetdEmi(item.ide.dEmi());
        FCFeCanc.infCFe.ID = item.infCFe.ID;
        FCFeCanc.infCFe.chCanc = item.infCFe.chCanc;
        comum::GravarArquivo(CalcCFeCancNomeArq(FConfigArquivos.PastaCFeCancelamento(), "", "", ".xml"), doc);
      }
    } else {
      TCFe& item = FLoteCFe.New();
      item.SetXMLString(doc);
      if (AGravarXml) {
        FCFe.Clear();
        FCFe.Emit.CNPJ = item.Emit.CNPJ;
        FCFe.ide.SetdEmi(item.ide.dEmi());
        FCFe.infCFe.ID = item.infCFe.ID;
        comum::GravarArquivo(CalcCFeNomeArq(FConfigArquivos.PastaCFeVenda(), "", "", ".xml"), doc);
      }
    }
  }
  return true;
}

void TMotorSAT::InicializaCFe() { InicializaCFe(FCFe); }

void TMotorSAT::InicializaCFe(TCFe& ACFe) {
  ACFe.Clear();
  ACFe.ide.CNPJ = FConfig.ide_CNPJ;
  ACFe.ide.tpAmb = FConfig.ide_tpAmb;
  ACFe.ide.numeroCaixa = FConfig.ide_numeroCaixa;
  ACFe.ide.signAC = signAC();
  ACFe.ide.modelo = 59;
  ACFe.Emit.CNPJ = FConfig.emit_CNPJ;
  ACFe.Emit.IE = FConfig.emit_IE;
  ACFe.Emit.IM = FConfig.emit_IM;
  ACFe.Emit.cRegTrib = FConfig.emit_cRegTrib;
  ACFe.Emit.cRegTribISSQN = FConfig.emit_cRegTribISSQN;
  ACFe.Emit.indRatISSQN = FConfig.emit_indRatISSQN;
  ACFe.infCFe.versaoDadosEnt = Currency::FromDouble(FConfig.infCFe_versaoDadosEnt);
}

void TMotorSAT::CFe2CFeCanc() {
  FCFeCanc.Clear();
  FCFeCanc.infCFe.versao = FCFe.infCFe.versao;
  FCFeCanc.infCFe.chCanc = PrefixoCFe + FCFe.infCFe.ID;
  FCFeCanc.infCFe.SetdEmi(FCFe.ide.dEmi());
  FCFeCanc.infCFe.SethEmi(FCFe.ide.hEmi());
  FCFeCanc.ide.CNPJ = FCFe.ide.CNPJ;
  FCFeCanc.ide.signAC = FCFe.ide.signAC;
  FCFeCanc.ide.numeroCaixa = FCFe.ide.numeroCaixa;
  FCFeCanc.Dest.CNPJCPF = FCFe.Dest.CNPJCPF;
}

bool TMotorSAT::ValidarDadosVenda(const std::string& dadosVenda, std::string& msgErro) {
  msgErro.clear();
  if (FConfig.ArqSchema.empty()) throw ESATErro("Config.ArqSchema não informado");
  const std::string dados(qv::text::Apara(dadosVenda));
  if (dados.empty()) throw ESATErro("Parâmetro: \"dadosVenda\" não informado");
  FSSL->SetSSLXmlSignLib(FConfig.XmlSignLib());
  return FSSL->Validar(dados, FConfig.ArqSchema, msgErro);
}

}  // namespace sat
