#include "engines/core/dfe/DfeEvent.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "platform/text/Documentos.h"

#include <cstddef>

namespace dfe {

std::string DfeEventId(const DfeKind& kind, double versao, std::string_view tpEvento, std::string_view chave,
                       int nSeqEvento) {
  return "ID" + std::string(tpEvento) + qv::text::CaracteresChave(chave) +
         dfeAuxiliar::PreencherZeros(nSeqEvento, kind.EventSeqWidth(versao, nSeqEvento));
}

std::vector<int> DfeEventAnswerMatch(const std::vector<DfeEventRef>& enviados, const std::vector<DfeEventRef>& respostas) {
  std::vector<int> r(enviados.size(), -1);
  std::vector<bool> usada(respostas.size(), false);
  for (std::size_t i = 0; i < enviados.size(); ++i) {
    const DfeEventRef& ev = enviados[i];
    int j = -1;
    for (std::size_t k = 0; k < respostas.size() && j < 0; ++k)
      if (!usada[k] && !respostas[k].id.empty() && respostas[k].id == ev.id) j = static_cast<int>(k);
    for (std::size_t k = 0; k < respostas.size() && j < 0; ++k) {
      const DfeEventRef& ret = respostas[k];
      if (!usada[k] && qv::text::CaracteresChave(ret.chave) == qv::text::CaracteresChave(ev.chave) &&
          ret.tpEvento == ev.tpEvento && ret.nSeqEvento == ev.nSeqEvento)
        j = static_cast<int>(k);
    }
    if (j < 0) continue;
    usada[static_cast<std::size_t>(j)] = true;
    r[i] = j;
  }
  return r;
}

std::string ExtrairElemento(const std::string& xml, const std::string& elemento, int ordem) {
  std::size_t pos = 0;
  for (int n = 0;; ++n) {
    auto p = xml.find("<" + elemento, pos);
    while (p != std::string::npos) {
      const char c = p + 1 + elemento.size() < xml.size() ? xml[p + 1 + elemento.size()] : '\0';
      if (c == '>' || c == ' ' || c == '/' || c == '\r' || c == '\n' || c == '\t') break;
      p = xml.find("<" + elemento, p + 1);
    }
    if (p == std::string::npos) return {};
    const std::string fecha = "</" + elemento + ">";
    const auto f = xml.find(fecha, p);
    if (f == std::string::npos) return {};
    if (n == ordem) return xml.substr(p, f + fecha.size() - p);
    pos = f + fecha.size();
  }
}

namespace {

std::string Versao(const std::string& versao) { return "versao=\"" + dfeAuxiliar::EscaparXML(versao) + "\""; }
std::string Namespace(const DfeKind& kind) { return "xmlns=\"" + std::string(kind.namespaceUri) + "\""; }

}  // namespace

void DfeEventBatch::AbrirLote(const std::string& versao, std::int64_t idLote) {
  if (kind_.eventBatchTag.empty()) return;
  g_.wGrupo(std::string(kind_.eventBatchTag) + " " + Namespace(kind_) + " " + Versao(versao));
  layout_.idLote.Escrever(g_, static_cast<long long>(idLote));
}

void DfeEventBatch::FecharLote() {
  if (!kind_.eventBatchTag.empty()) g_.wGrupo("/" + std::string(kind_.eventBatchTag));
}

void DfeEventBatch::Evento(const std::string& versao, const DfeEventoComum& e, const std::function<void()>& detalhe,
                           const std::function<void()>& assinatura) {
  const std::string raiz(kind_.eventTag);
  g_.wGrupo(raiz + " " + Namespace(kind_) + " " + Versao(versao));
  g_.wGrupo("infEvento Id=\"" + dfeAuxiliar::EscaparXML(e.id) + "\"");
  if (e.id.size() < 54) g_.wAlerta(layout_.idAlerta, "ID", "", "ID de Evento inválido");
  layout_.cOrgao.Escrever(g_, e.cOrgao);
  layout_.tpAmb.Escrever(g_, e.tpAmb);
  regras::CNPJouCPF(g_, layout_.CNPJ, layout_.CPF, e.autor, "Conteúdo inválido");
  regras::Chave(g_, layout_.chave, e.chave, layout_.chaveInvalida);
  layout_.dhEvento.Escrever(g_, e.dhEvento);
  layout_.tpEvento.Escrever(g_, static_cast<long long>(e.tpEvento));
  layout_.nSeqEvento.Escrever(g_, e.nSeqEvento);
  layout_.verEvento.Escrever(g_, e.verEvento);
  g_.wGrupo("detEvento " + Versao(versao));
  layout_.descEvento.Escrever(g_, e.descEvento);
  if (detalhe) detalhe();
  g_.wGrupo("/detEvento");
  g_.wGrupo("/infEvento");
  if (assinatura) assinatura();
  g_.wGrupo("/" + raiz);
}

std::string ProcEventoBuilder::Montar(const DfeKind& kind, const std::string& versao, const std::string& mensagem,
                                      int i, const std::string& resposta, int j) {
  const std::string proc(kind.procEventTag), evento(kind.eventTag), ret(kind.retEventTag);
  return "<" + proc + " versao=\"" + versao + "\" xmlns=\"" + std::string(kind.namespaceUri) + "\"><" + evento +
         " versao=\"" + versao + "\">" + ExtrairElemento(mensagem, "infEvento", i) +
         "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + ExtrairElemento(mensagem, "SignedInfo", i) +
         ExtrairElemento(mensagem, "SignatureValue", i) + ExtrairElemento(mensagem, "KeyInfo", i) + "</Signature></" +
         evento + "><" + ret + " versao=\"" + versao + "\">" + ExtrairElemento(resposta, "infEvento", j) + "</" + ret +
         "></" + proc + ">";
}

}  // namespace dfe
