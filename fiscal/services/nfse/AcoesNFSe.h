#pragma once
// The fiscal actions the NFS-e window runs on a saved note, each through the driver of the logged
// company's municipality, created for the one action. Kept apart from the drivers' headers so the
// window needs none of the engines.

#include <cstdint>
#include <string_view>

namespace qv::servicos {

class TNFSe;

// True when the logged company's municipality is served by the provider engine.
bool EmpresaNoMotorProvedor();

// "Envio Simplificado": a normal note is sent; a note still without protocol is then consulted.
void EnviaNFSe(TNFSe& nota);
// "Consultar ": a substituting note is not consulted.
void ConsultaNFSe(TNFSe& nota);
// The engine's cancellation (the driver asks the reason); true when the municipality accepted it.
bool CancelaNFSe(TNFSe& nota);

// "Salvar PDF" of the stored note of this key, in a folder the user picks.
void ExportaPDFNFSe(std::int64_t codigo);
// "Imprimir NFSe" of the stored note of this key.
void ImprimeNFSe(std::int64_t codigo);
// "Enviar Email" of an authorised note, its XML and PDF attached.
void EnviaEmailNFSe(const TNFSe& nota);

// What the provider engine answers a substitution.
std::string_view SubstituicaoIndisponivel();

}  // namespace qv::servicos
