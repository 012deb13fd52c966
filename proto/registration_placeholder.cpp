// Placeholder until the schema files exist.
