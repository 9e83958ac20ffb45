/*
 * Writes the XML around a fiscal document's own groups through one TGerador, with tag names, Id
 * prefix and namespace taken from a DfeKind. DfeCampo hands each row to the generator, and the
 * functions in regras add alerts beside the rows without stopping the writing.
 * DfeWriterFrame::Escrever fixes the order of the elements and calls back for their content, so a
 * signature that Assinatura appends during the assinatura callback lands just before the
 * document's closing tag. Protocolo leaves the generator alone and returns its element as a string
 * for the caller to place.
 */
#include "engines/core/dfe/DfeWriterFrame.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/Signature.h"
#include "platform/text/Documentos.h"

#include <charconv>

namespace dfe {

void DfeCampo::Escrever(TGerador& g, const qv::data::Variant& valor) const { g.wCampo(tipo, id, tag, min, max, occ, valor, desc); }

void DfeCampo::Alerta(TGerador& g, std::string_view texto) const { g.wAlerta(id, tag, desc, texto); }

namespace regras {

void Chave(TGerador& g, const DfeCampo& campo, const std::string& chave, std::string_view invalida) {
  campo.Escrever(g, chave);
  // The field is already written at this point, so a key that fails still appears in the XML,
  // together with its alert.
  if (!DFeUtil::ValidarChave(chave)) campo.Alerta(g, invalida);
}

void CNPJouCPF(TGerador& g, const DfeCampo& cnpj, const DfeCampo& cpf, const std::string& documento,
               std::string_view invalido) {
  // The length is taken from the raw text, so punctuation counts: "11.222.333/0001-81" has 18
  // characters and matches neither branch.
  if (documento.size() == 11) {
    cpf.Escrever(g, documento);
    if (!DFeUtil::ValidarCPF(documento)) cpf.Alerta(g, invalido);
  } else if (documento.size() == 14) {
    cnpj.Escrever(g, documento);
    if (!DFeUtil::ValidarCNPJ(documento)) cnpj.Alerta(g, invalido);
  }
}

void AlertaOcorrencias(TGerador& g, std::string_view id, std::string_view tag, std::string_view desc, int maximo) {
  g.wAlerta(id, tag, desc, "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

void Ocorrencias(TGerador& g, const DfeCampo& campo, int quantidade) {
  // For a list row, max is a number of items and not a text length. Exactly max items pass: with a
  // max of 10, the alert comes at 11.
  if (quantidade > campo.max) AlertaOcorrencias(g, campo.id, campo.tag, campo.desc, campo.max);
}

}  // namespace regras

DfeChaveEscrita DfeWriterFrame::Chave(const std::string& chave) const {
  DfeChaveEscrita r;
  // The Id is built from a key of any length, so callers must look at completa before they use cDV
  // or codigo, which otherwise stay 0.
  r.id = std::string(kind_.idPrefix) + chave;
  if (chave.size() == 44) {
    r.completa = true;
    r.cDV = chave.back() - '0';
    // The end pointer is exclusive, so eight characters are read, at offsets 35 to 42. Leading
    // zeros are lost ("00001234" gives 1234), and codigo stays 0 if the first character is a
    // letter.
    std::from_chars(chave.data() + 35, chave.data() + 43, r.codigo);
  }
  return r;
}

void DfeWriterFrame::Escrever(const std::string& versao, const std::string& id, bool processado,
                              const std::function<void()>& corpo, const std::function<void()>& suplemento,
                              const std::function<void()>& assinatura, const std::function<void()>& protocolo) {
  const std::string atribVersao = "versao=\"" + versao + "\"";
  const std::string ns = " xmlns=\"" + std::string(kind_.namespaceUri) + "\"";
  const std::string proc(kind_.procTag), doc(kind_.docTag), inf(kind_.infTag);
  if (processado) g_.wGrupo(proc + " " + atribVersao + ns, "", true);
  // The namespace must stay the first attribute: ProcEnvelope::Gerar finds the document by its tag
  // name followed directly by xmlns.
  g_.wGrupo(doc + ns + (versaoNaRaiz_ ? " " + atribVersao : std::string{}), "", true);
  g_.wGrupo(inf + " " + atribVersao + " Id=\"" + dfeAuxiliar::EscaparXML(id) + "\"", "", true);
  corpo();
  g_.wGrupo("/" + inf, "", true);
  // The inf group is closed by now, and the signature refers to an element by its Id, so what
  // suplemento writes is outside the signed group.
  suplemento();
  assinatura();
  g_.wGrupo("/" + doc, "", true);
  if (processado) {
    protocolo();
    g_.wGrupo("/" + proc, "", true);
  }
}

bool DfeWriterFrame::Assinatura(dfeConversao::TpcnTagAssinatura regra, TSignature& sig, const std::string& id) {
  // These two are not opposites: a signature with only DigestValue filled is neither assinada nor
  // vazia, so both conditional rules skip it.
  const bool assinada = !sig.DigestValue.empty() && !sig.SignatureValue.empty() && !sig.X509Certificate.empty();
  const bool vazia = sig.DigestValue.empty() && sig.SignatureValue.empty() && sig.X509Certificate.empty();
  bool gerar = false;
  switch (regra) {
    case dfeConversao::taSempre: gerar = true; break;
    case dfeConversao::taNunca: gerar = false; break;
    case dfeConversao::taSomenteSeAssinada: gerar = assinada; break;
    case dfeConversao::taSomenteParaNaoAssinada: gerar = vazia; break;
  }
  if (!gerar) return false;
  // The reference has to equal the Id attribute of the inf group, hence the same prefix that Chave
  // puts before the key.
  sig.URI = "#" + std::string(kind_.idPrefix) + qv::text::CaracteresChave(id);
  // The signature has a generator of its own, so the indentation setting must be copied before
  // GerarXML runs.
  sig.Gerador.Opcoes.IdentarXML = g_.Opcoes.IdentarXML;
  sig.GerarXML();
  g_.ArquivoFormatoXML += sig.Gerador.ArquivoFormatoXML;
  return true;
}

std::string DfeWriterFrame::Protocolo(const std::string& versao, const DfeProtocoloCampos& p) const {
  const std::string prot(kind_.protTag);
  std::string xml = "<" + prot + " versao=\"" + dfeAuxiliar::EscaparXML(versao) + "\"><infProt" +
                    (p.Id.empty() ? std::string{} : " Id=\"" + dfeAuxiliar::EscaparXML(p.Id) + "\"") + ">";
  auto simples = [&xml](std::string_view tag, const std::string& valor) {
    xml += "<" + std::string(tag) + ">" + dfeAuxiliar::EscaparXML(valor) + "</" + std::string(tag) + ">";
  };
  simples("tpAmb", p.tpAmb);
  simples("verAplic", p.verAplic);
  simples(kind_.keyTag, p.chave);
  simples("dhRecbto", p.dhRecbto);
  simples("nProt", p.nProt);
  simples("digVal", p.digVal);
  simples("cStat", std::to_string(p.cStat));
  simples("xMotivo", p.xMotivo);
  // Either part is enough: with only xMsg filled, cMsg is still written, as 0.
  const bool mensagem = p.cMsg > 0 || !p.xMsg.empty();
  // The message goes inside infProt, or after it in the group the kind names.
  const std::string grupo(kind_.protMsgGroup);
  // infProt is closed exactly once, here when the kind names a group, or after the message when it
  // names none.
  if (!grupo.empty()) xml += "</infProt>";
  if (mensagem) {
    if (!grupo.empty()) xml += "<" + grupo + ">";
    simples("cMsg", std::to_string(p.cMsg));
    simples("xMsg", p.xMsg);
    if (!grupo.empty()) xml += "</" + grupo + ">";
  }
  if (grupo.empty()) xml += "</infProt>";
  return xml + "</" + prot + ">";
}

}  // namespace dfe
