// Test code makes what it needs.
void Teste() { QDateEdit plano; auto* d = new QTimeEdit; }
