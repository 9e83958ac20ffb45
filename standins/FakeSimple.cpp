#include "standins/FakeSimple.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

std::string RespostaSi(const std::string& operacao, const std::string& corpo) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><" + operacao + "Response xmlns=\"http://tempuri.org/\"><" + operacao + "Result>" + corpo + "</" +
         operacao + "Result></" + operacao + "Response></soap:Body></soap:Envelope>";
}

std::string TSi(const std::string& tag, const std::string& v) { return "<" + tag + ">" + x::Escapar(v) + "</" + tag + ">"; }

}  // namespace

ServicoSimple::ServicoSimple(std::string cmc, std::string login, std::string senha, std::string esquemas)
    : cmc_(std::move(cmc)), login_(std::move(login)), senha_(std::move(senha)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoSimple::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoSimple::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* m = x::Primeiro(x::Filho(raiz, "Body"));
  const std::string nome = m ? reinterpret_cast<const char*>(m->name) : "Erro";
  std::lock_guard l(mutex_);
  const auto nota = [&](const std::string& retorno, const std::string& resto = {}) {
    return "<Nota>" + TSi("sRetorno", retorno) + resto + "</Nota>";
  };
  const auto recusa = [&](const std::string& texto) {
    eventos_.push_back("recusa " + texto);
    return RespostaSi(nome, nota(texto));
  };
  if (!m || !m->ns || std::string(reinterpret_cast<const char*>(m->ns->href)) != "http://tempuri.org/")
    return recusa("Operacao desconhecida");
  if (x::Texto(x::Filho(m, "iCMC")) != cmc_ || x::Texto(x::Filho(m, "sLogin")) != login_ ||
      x::Texto(x::Filho(m, "sSenha")) != senha_)
    return recusa("Login ou senha invalidos");
  const auto dados = [&](const Emitida& e) {
    return nota("Atualizado OK", TSi("iRecibo", e.rps) + TSi("iNota", e.numero) + TSi("sSerie", "A") +
                                     TSi("dDataEmissao", "2026-01-05") + TSi("sCodigoVerificador", "CV" + e.numero) +
                                     TSi("sSituacao", e.cancelada ? "2" : "1") + TSi("nValorTotal", "100.00") +
                                     "<tTomador>" + TSi("sNomeTomador", e.tomador) + "</tTomador>");
  };
  if (nome == "LeRPSeGravaNota") {
    xmlNode* t = x::Filho(m, "tNota");
    if (!t) return recusa("Lote sem tNota");
    if (rejeita) return recusa(mensagem);
    std::string r;
    for (xmlNode* n = t->children; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      xmlBufferPtr buf = xmlBufferCreate();
      xmlNodeDump(buf, env.get(), n, 0, 0);
      const std::string doc(reinterpret_cast<const char*>(xmlBufferContent(buf)));
      xmlBufferFree(buf);
      if (const std::string f = FakeSefaz::falhaEsquema(esquemas_, doc, "Nota.xsd"); !f.empty())
        return recusa("Nota fora do layout: " + f);
      Emitida e{std::to_string(notas_.size() + 1), x::Texto(x::Filho(n, "iRecibo")),
                x::Texto(x::Filho(x::Filho(n, "tTomador"), "sNomeTomador")), false};
      notas_.push_back(e);
      eventos_.push_back("nota " + e.numero + " rps " + e.rps);
      r += dados(e);
    }
    return RespostaSi(nome, r);
  }
  const auto achar = [&](const std::string& tag, bool porRps) -> Emitida* {
    const std::string v = x::Texto(x::Filho(m, tag.c_str()));
    for (auto& e : notas_)
      if ((porRps ? e.rps : e.numero) == v) return &e;
    return nullptr;
  };
  if (nome == "ConsultaNotaporRPS" || nome == "ConsultaNota") {
    Emitida* e = achar(nome == "ConsultaNota" ? "iNota" : "iRPS", nome != "ConsultaNota");
    return e ? RespostaSi(nome, dados(*e)) : recusa("Nota nao encontrada");
  }
  if (nome == "ListarNotas") {
    std::string r;
    for (const auto& e : notas_) r += dados(e);
    return RespostaSi(nome, r);
  }
  if (nome == "CancelarNota") {
    xmlNode* c = x::Filho(x::Filho(m, "tCancelamentoNota"), "CancelamentoNota");
    const std::string numero = x::Texto(x::Filho(c, "iNotaCanc"));
    for (auto& e : notas_)
      if (e.numero == numero) {
        const bool ja = e.cancelada;
        e.cancelada = true;
        if (!ja) eventos_.push_back("cancela " + numero + " " + x::Texto(x::Filho(c, "sMotivoCanc")));
        return RespostaSi(nome, "<Cabecalho>" + TSi("Sucesso", ja ? "N" : "S") + "</Cabecalho><CancelamentoNota>" +
                                    TSi("sRetornoCanc", ja ? "Nota ja cancelada" : "Nota Cancelada") + "</CancelamentoNota>");
      }
    return recusa("Nota nao encontrada");
  }
  return recusa("Operacao desconhecida");
}

}  // namespace qvfakes
