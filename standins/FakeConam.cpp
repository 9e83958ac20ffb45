#include "standins/FakeConam.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <regex>

namespace qvfakes {

namespace conam {

namespace x = xmlproprio;

const std::string kNsConam = "NFe";

std::string RespostaConam(const std::string& operacao, const std::string& saida, const std::string& conteudo) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/"
         "envelope/\"><SOAP-ENV:Body><ws_nfe." + operacao + "Response xmlns=\"" + kNsConam + "\"><" + saida + ">" +
         conteudo + "</" + saida + "></ws_nfe." + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string MensagemConam(const std::string& id, const std::string& descricao) {
  return "<Messages><Message><Id>" + x::Escapar(id) + "</Id><Description>" + x::Escapar(descricao) +
         "</Description></Message></Messages>";
}

std::string Serializar(xmlNode* no) {
  xmlBufferPtr b = xmlBufferCreate();
  xmlNodeDump(b, no->doc, no, 0, 0);
  std::string r(reinterpret_cast<const char*>(xmlBufferContent(b)), static_cast<std::size_t>(xmlBufferLength(b)));
  xmlBufferFree(b);
  return r;
}

// An amount of the batch's totals: "#.00" with a comma (",50", "12,50"), as cents; -1 when it is not one.
long long CentavosVirgula(const std::string& s, char decimal) {
  static const std::regex virgula("(-?)([0-9]*),([0-9]{2})"), ponto("(-?)([0-9]*)\\.([0-9]{2})");
  std::smatch m;
  if (!std::regex_match(s, m, decimal == ',' ? virgula : ponto)) return -1;
  const long long v = (m[2].length() ? std::stoll(m[2]) : 0) * 100 + std::stoll(m[3]);
  return m[1].length() ? -v : v;
}

}  // namespace conam

ServicoConam::ServicoConam(std::string usuario, std::string senha, std::string esquemas, bool emProcessamento)
    : usuario_(std::move(usuario)), senha_(std::move(senha)), esquemas_(std::move(esquemas)), emProcessamento_(emProcessamento) {}

std::vector<std::string> ServicoConam::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::vector<std::string> ServicoConam::Valores() {
  std::lock_guard l(mutex_);
  return valores_;
}

std::string ServicoConam::Atende(const std::string& acao, const std::string& corpo, bool rejeita,
                                 const std::string& codigo, const std::string& mensagem) {
  namespace x = xmlproprio;
  using conam::MensagemConam;
  using conam::RespostaConam;
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  const std::string nome = op ? reinterpret_cast<const char*>(op->name) : "";
  const std::string operacao = nome.starts_with("ws_nfe.") ? nome.substr(7) : "ERRO";
  static const std::pair<const char*, const char*> kSaidas[] = {
      {"PROCESSARPS", "Sdt_processarpsout"},
      {"CONSULTAPROTOCOLO", "Sdt_consultaprotocoloout"},
      {"CONSULTANOTASPROTOCOLO", "Sdt_consultanotasprotocoloout"},
      {"IMPRESSAOLINKNFSE", "Xml_saida"},
      {"CANCELANOTAELETRONICA", "Sdt_retornocancelanfe"}};
  std::string saida = "Sdt_erro";
  for (const auto& [o, s] : kSaidas)
    if (operacao == o) saida = s;
  std::lock_guard l(mutex_);
  const auto recusa = [&](const std::string& id, const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    if (saida == "Xml_saida")
      return RespostaConam(operacao, saida, x::Escapar("<SDT_IMPRESSAO_OUT><Sucesso>false</Sucesso>" +
                                                       MensagemConam(id, motivo) + "</SDT_IMPRESSAO_OUT>"));
    return RespostaConam(operacao, saida, MensagemConam(id, motivo));
  };
  if (!op || !op->ns || conam::kNsConam != reinterpret_cast<const char*>(op->ns->href) || saida == "Sdt_erro")
    return recusa("E001", "Requisicao invalida");
  std::string semAspas = acao;
  if (semAspas.size() >= 2 && semAspas.front() == '"' && semAspas.back() == '"')
    semAspas = semAspas.substr(1, semAspas.size() - 2);
  if (semAspas != "NFeaction/AWS_NFE." + operacao) return recusa("E002", "Acao desconhecida: " + acao);

  // The message: the operation's only element, or for the print link the document escaped in Xml_entrada.
  x::Doc interno(nullptr, xmlFreeDoc);
  xmlNode* msg = x::Primeiro(op);
  if (operacao == "IMPRESSAOLINKNFSE") {
    interno = x::Ler(x::Texto(x::Filho(op, "Xml_entrada")));
    msg = interno ? xmlDocGetRootElement(interno.get()) : nullptr;
  }
  static const std::pair<const char*, const char*> kEntradas[] = {
      {"PROCESSARPS", "Sdt_processarpsin"},
      {"CONSULTAPROTOCOLO", "Sdt_consultaprotocoloin"},
      {"CONSULTANOTASPROTOCOLO", "Sdt_consultanotasprotocoloin"},
      {"IMPRESSAOLINKNFSE", "SDT_IMPRESSAO_IN"},
      {"CANCELANOTAELETRONICA", "Sdt_cancelanfe"}};
  for (const auto& [o, e] : kEntradas)
    if (operacao == o && (!msg || !xmlStrEqual(msg->name, reinterpret_cast<const xmlChar*>(e))))
      return recusa("E003", std::string("Mensagem sem ") + e);
  xmlNode* login = x::Filho(msg, "Login");
  if (x::Texto(x::Filho(login, "CodigoUsuario")) != usuario_ ||
      x::Texto(x::Filho(login, "CodigoContribuinte")) != senha_)
    return recusa("E004", "Usuario ou contribuinte invalido");

  const auto lote = [&](const std::string& protocolo) -> const std::vector<std::size_t>* {
    const int k = std::atoi(protocolo.c_str()) - 1001;
    return k < 0 || static_cast<std::size_t>(k) >= lotes_.size() ? nullptr : &lotes_[static_cast<std::size_t>(k)];
  };

  if (operacao == "PROCESSARPS") {
    xmlNode* sdt = x::Filho(msg, "SDTRPS");
    if (x::Texto(x::Filho(sdt, "Versao")) != "2.00") return recusa("E010", "Versao invalida");
    static const std::regex kData("[0-3][0-9]/[01][0-9]/[0-9]{4}");
    const std::string ini = x::Texto(x::Filho(sdt, "DTIni")), fim = x::Texto(x::Filho(sdt, "DTFin"));
    if (!std::regex_match(ini, kData) || !std::regex_match(fim, kData)) return recusa("E011", "Periodo invalido");
    if (x::Texto(x::Filho(sdt, "Ano")) != ini.substr(6) || x::Texto(x::Filho(sdt, "Mes")) != ini.substr(3, 2))
      return recusa("E012", "Competencia diferente do periodo");
    std::vector<xmlNode*> itens;
    for (xmlNode* c = x::Filho(sdt, "Reg20") ? x::Filho(sdt, "Reg20")->children : nullptr; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) {
        if (!xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("Reg20Item")))
          return recusa("E013", "Elemento inesperado em Reg20");
        itens.push_back(c);
      }
    if (itens.empty()) return recusa("E014", "Lote sem RPS");
    long long servicos = 0;
    int reg30 = 0;
    for (xmlNode* i : itens) {
      if (std::string f = FakeSefaz::falhaEsquema(esquemas_, conam::Serializar(i), "Reg20Item.xsd"); !f.empty())
        return recusa("E015", "RPS fora do layout: " + f);
      servicos += conam::CentavosVirgula(x::Texto(x::Filho(i, "VlNFS")), ',');
      if (xmlNode* r = x::Filho(i, "Reg30"))
        for (xmlNode* c = r->children; c; c = c->next) reg30 += c->type == XML_ELEMENT_NODE ? 1 : 0;
    }
    xmlNode* reg90 = x::Filho(sdt, "Reg90");
    if (x::Texto(x::Filho(reg90, "QtdRegNormal")) != std::to_string(itens.size()) ||
        conam::CentavosVirgula(x::Texto(x::Filho(reg90, "ValorNFS")), ',') != servicos ||
        x::Texto(x::Filho(reg90, "QtdReg30")) != std::to_string(reg30))
      return recusa("E016", "Totais do Reg90 nao conferem");
    for (const char* t : {"ValorISS", "ValorDed", "ValorIssRetTom", "ValorTributos"})
      if (conam::CentavosVirgula(x::Texto(x::Filho(reg90, t)), ',') < 0) return recusa("E017", std::string("Valor invalido em ") + t);
    if (rejeita) return recusa(codigo, mensagem);
    std::vector<std::size_t> novo;
    for (xmlNode* i : itens) {
      Nota n;
      n.numero = std::to_string(notas_.size() + 1);
      n.rps = x::Texto(x::Filho(i, "NumRps"));
      n.serie = x::Texto(x::Filho(i, "SerRps"));
      n.emissao = x::Texto(x::Filho(i, "DtEmi"));
      n.valor = x::Texto(x::Filho(i, "VlNFS"));
      n.retido = x::Texto(x::Filho(i, "VlIssRet"));
      n.tomador = x::Texto(x::Filho(i, "RazSocTom"));
      n.servico = x::Texto(x::Filho(i, "DiscrSrv"));
      valores_.push_back(n.tomador);
      valores_.push_back(n.servico);
      notas_.push_back(n);
      novo.push_back(notas_.size() - 1);
    }
    lotes_.push_back(novo);
    const std::string protocolo = std::to_string(lotes_.size() + 1000);
    eventos_.push_back("lote " + protocolo + " " + std::to_string(itens.size()));
    return RespostaConam(operacao, saida,
                         MensagemConam("Arquivo Aceito", "Arquivo recebido") + "<Protocolo>" + protocolo + "</Protocolo>");
  }
  if (operacao == "CONSULTAPROTOCOLO" || operacao == "CONSULTANOTASPROTOCOLO") {
    const std::string protocolo = x::Texto(x::Filho(msg, "Protocolo"));
    const auto* l = lote(protocolo);
    if (!l) return recusa("E020", "Protocolo " + protocolo + " nao encontrado");
    if (operacao == "CONSULTAPROTOCOLO")
      return RespostaConam(operacao, saida,
                           MensagemConam("EXITO", "Consulta realizada") + "<PrtCSerRps>" + protocolo +
                               "</PrtCSerRps><PrtXSts>" + (emProcessamento_ ? "2" : "5") + "</PrtXSts>");
    std::string regs;
    // A batch in processing has no notes yet: the list comes, empty.
    for (std::size_t i : emProcessamento_ ? std::vector<std::size_t>{} : *l) {
      const Nota& n = notas_[i];
      regs += "<Reg20><Reg20Item><NumNf>" + n.numero + "</NumNf><SerNf>E</SerNf><SitNf>" + (n.cancelada ? "2" : "1") +
              "</SitNf><DtEmiNf>" + n.emissao + "</DtEmiNf><DtHrGerNf>" + n.emissao + " 10:00:00</DtHrGerNf><DtEmiRps>" +
              n.emissao + "</DtEmiRps><NumRps>" + x::Escapar(n.rps) + "</NumRps><SerRps>" + x::Escapar(n.serie) +
              "</SerRps><CodVernf>V" + n.numero + "</CodVernf><DiscrSrv>" + x::Escapar(n.servico) +
              "</DiscrSrv><VlNFS>" + n.valor + "</VlNFS><VlIssRet>" + n.retido + "</VlIssRet><RazSocTom>" +
              x::Escapar(n.tomador) + "</RazSocTom></Reg20Item></Reg20>";
    }
    return RespostaConam(operacao, saida, MensagemConam("OK", "") + "<XML_Notas>" + regs + "</XML_Notas>");
  }
  const auto achar = [&](const std::string& numero, const std::string& serie) -> Nota* {
    for (auto& n : notas_)
      if (n.numero == numero && serie == "E") return &n;
    return nullptr;
  };
  if (operacao == "IMPRESSAOLINKNFSE") {
    if (x::Texto(x::Filho(login, "Versao")) != "2.00") return recusa("E030", "Versao invalida");
    xmlNode* nota = x::Filho(msg, "Nota");
    static const std::regex kMes("[1-9]|1[0-2]");
    if (!std::regex_match(x::Texto(x::Filho(nota, "Competencia_Mes")), kMes)) return recusa("E031", "Mes invalido");
    const std::string numero = x::Texto(x::Filho(nota, "Nota_Numero"));
    Nota* n = achar(numero, x::Texto(x::Filho(nota, "Nota_Serie")));
    if (!n || n->rps != x::Texto(x::Filho(nota, "RPS_Numero"))) return recusa("E032", "Nota " + numero + " nao encontrada");
    const std::string link = "https://conam.example.test/nfe/stubimprimenfe.aspx?" + numero + "_1&V" + numero;
    return RespostaConam(operacao, saida,
                         x::Escapar("<?xml version=\"1.0\" encoding=\"utf-8\"?><SDT_IMPRESSAO_OUT><Sucesso>true</Sucesso>"
                                    "<Lista_Notas><Nota><LinkImpressao>" + x::Escapar(link) +
                                    "</LinkImpressao></Nota><Nota><LinkImpressao>outra</LinkImpressao></Nota>"
                                    "</Lista_Notas></SDT_IMPRESSAO_OUT>"));
  }
  // The cancellation.
  xmlNode* nota = x::Filho(msg, "Nota");
  const std::string numero = x::Texto(x::Filho(nota, "NumeroNota"));
  Nota* n = achar(numero, x::Texto(x::Filho(nota, "SerieNota")));
  if (!n || n->rps != x::Texto(x::Filho(nota, "NumeroRps")) || n->serie != x::Texto(x::Filho(nota, "SerieRPS")))
    return recusa("E040", "Nota " + numero + " nao encontrada");
  if (conam::CentavosVirgula(x::Texto(x::Filho(nota, "ValorNota")), '.') != conam::CentavosVirgula(n->valor, ','))
    return recusa("E041", "Valor da nota nao confere");
  if (x::Texto(x::Filho(nota, "PodeCancelarGuia")) != "S") return recusa("E042", "PodeCancelarGuia invalido");
  const std::string motivo = x::Texto(x::Filho(nota, "MotivoCancelamento"));
  if (motivo.empty()) return recusa("E043", "Motivo nao informado");
  if (n->cancelada) return recusa("E044", "Nota ja cancelada");
  n->cancelada = true;
  valores_.push_back(motivo);
  eventos_.push_back("cancela " + numero);
  return RespostaConam(operacao, saida, MensagemConam("OK", "Nota cancelada") + "<PrtCSerRps>C" + numero + "</PrtCSerRps>");
}

}  // namespace qvfakes
